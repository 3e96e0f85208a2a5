/*
 * Keeps three queues on the game clock: suspended routines, delayed method calls and delayed
 * object removals. runDue works through them in that order and hands the due objects back for its
 * caller to remove. Stopping or cancelling only marks an entry; sweep later frees and erases it,
 * and never while runDue is walking the queues, which running_ guards. Routines may instead wait
 * on the unscaled clock.
 */
#include "platform/engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"

namespace eng {

namespace {

// Frame deltas are sums of floats; a wait of 0.5 s must end on the frame where
// the clock reads 0.5, not one later because it reads 0.49999.
constexpr double kTimeEpsilon = 1e-6;

double clockOf(const Time& now, bool scaled) { return scaled ? now.time : now.unscaledTime; }

// Rethrowing is the way to reach the message inside an exception_ptr; anything not derived from
// std::exception is logged without one.
void reportRoutineError(const Component& owner, const std::string& name, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::error(fmt::format("routine '{}' of '{}' failed: {}", name, owner.gameObject().path(), e.what()));
    } catch (...) {
        Log::error(fmt::format("routine '{}' of '{}' failed", name, owner.gameObject().path()));
    }
}

} // namespace

// A coroutine handle does not free its frame, so routines still waiting are destroyed here by
// hand.
Scheduler::~Scheduler()
{
    for (auto& r : routines_) {
        if (r->handle) {
            r->handle.destroy();
        }
    }
}

bool Scheduler::due(double at, double now) { return now + kTimeEpsilon >= at; }

// The routine has already run to its first wait, or to its end, before it arrives here. Ownership
// of its frame moves to the entry, and one that has already finished is destroyed by park and
// never queued.
void Scheduler::startRoutine(Component& owner, std::string name, Routine routine, const Time& now)
{
    Routine::Handle handle = routine.release();
    if (!handle) {
        return;
    }
    // Held by pointer so that the entry runDue is resuming stays put when that routine starts
    // another and the vector grows.
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(name), handle, 0.0, true, 0});
    park(*entry, now);
    if (entry->handle) {
        routines_.push_back(std::move(entry));
    }
}

// Call this only while the coroutine is suspended. The error is read first, because a failed
// routine also counts as done and destroying the frame destroys the promise holding it.
void Scheduler::park(RoutineEntry& entry, const Time& now)
{
    auto& promise = entry.handle.promise();
    if (promise.error) {
        reportRoutineError(*entry.owner, entry.name, promise.error);
        promise.error = nullptr;
    }
    // A routine may have stopped itself while it ran; its frame can be destroyed only now that it
    // is suspended again.
    if (entry.handle.done() || entry.cancelled) {
        entry.handle.destroy();
        entry.handle = {};
        entry.cancelled = true;
        return;
    }
    entry.scaled = promise.waitScaled;
    entry.wakeAt = clockOf(now, entry.scaled) + promise.waitSeconds;
    // Set at every wait, not just the first, so that even a wait of 0 lasts until a later frame.
    entry.startedFrame = now.frameCount;
}

void Scheduler::stopRoutines(const Component& owner, std::string_view name)
{
    for (auto& r : routines_) {
        if (r->owner == &owner && r->name == name) {
            r->cancelled = true;
        }
    }
}

void Scheduler::stopAllRoutines(const Component& owner)
{
    for (auto& r : routines_) {
        if (r->owner == &owner) {
            r->cancelled = true;
        }
    }
}

int Scheduler::runningRoutines(const Component& owner) const
{
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->owner == &owner && !r->cancelled;
    }));
}

// A negative delay counts as 0, and a repeat rate of 0 or less means a single call.
void Scheduler::invoke(Component& owner, std::string method, float delay, float repeatRate, const Time& now)
{
    invokes_.push_back(InvokeEntry{&owner, std::move(method), now.time + std::max(0.0f, delay),
                                   std::max(0.0f, repeatRate)});
}

// An empty method name matches all of the owner's calls, unlike stopRoutines, which compares the
// name as given.
void Scheduler::cancelInvokes(const Component& owner, std::string_view method)
{
    for (auto& i : invokes_) {
        if (i.owner == &owner && (method.empty() || i.method == method)) {
            i.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const
{
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& i) {
        return i.owner == &owner && !i.cancelled && (method.empty() || i.method == method);
    });
}

void Scheduler::removeLater(GameObject& object, float delay, const Time& now)
{
    removals_.push_back(RemovalEntry{&object, now.time + std::max(0.0f, delay)});
}

// Clears the pointer so that a removal still queued never hands out an object that is already
// gone; sweep drops the entry.
void Scheduler::forgetObject(const GameObject& object)
{
    for (auto& r : removals_) {
        if (r.object == &object) {
            r.object = nullptr;
        }
    }
}

void Scheduler::forget(const Component& owner)
{
    stopAllRoutines(owner);
    cancelInvokes(owner, {});
    // During a pass the marks are enough: runDue skips marked entries and sweeps at its end, while
    // erasing now would shift what it is walking.
    if (!running_) {
        sweep();
    }
}

std::vector<GameObject*> Scheduler::runDue(const Time& now)
{
    running_ = true;
    // Entries added while this pass runs wait for the next pass: walk only
    // what was queued when it began.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.cancelled || entry.startedFrame >= now.frameCount ||
            !due(entry.wakeAt, clockOf(now, entry.scaled))) {
            continue;
        }
        entry.handle.resume();
        // Reads the wait the routine has just asked for, or frees it if it finished, failed or was
        // stopped.
        park(entry, now);
    }

    const std::size_t invokeCount = invokes_.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].cancelled || !due(invokes_[i].dueAt, now.time)) {
            continue;
        }
        // Copied out because the call may queue more invokes and move the vector's storage.
        Component* owner = invokes_[i].owner;
        const std::string method = invokes_[i].method;
        if (invokes_[i].repeatRate > 0.0f) {
            // Counted from the due time, not from now, so repeats do not drift. Each pass makes at
            // most one call per entry: due at 1.0 with rate 0.5, a pass at 2.2 calls once and
            // leaves 1.5, already due for the next pass.
            invokes_[i].dueAt += invokes_[i].repeatRate;
        } else {
            invokes_[i].cancelled = true;
        }
        // May queue or cancel invokes; the entry is not touched after this.
        owner->callMethod(method);
    }

    // Gathered last, so objects forgotten during the routines and calls above are left out.
    std::vector<GameObject*> toRemove;
    for (auto& r : removals_) {
        if (r.object && due(r.dueAt, now.time)) {
            toRemove.push_back(r.object);
            r.object = nullptr;
        }
    }
    running_ = false;
    sweep();
    return toRemove;
}

// Frames are destroyed before their entries are erased, since erasing an entry alone would leak
// its frame.
void Scheduler::sweep()
{
    for (auto& r : routines_) {
        if (r->cancelled && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
    std::erase_if(invokes_, [](const InvokeEntry& i) { return i.cancelled; });
    std::erase_if(removals_, [](const RemovalEntry& r) { return r.object == nullptr; });
}

} // namespace eng
