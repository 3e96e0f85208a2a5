/*
 * Turns the pairs seen in each physics step into enter, stay and exit events and calls the
 * components concerned. A step runs beginStep, add for each sample, then endStep, which compares
 * step_ with the pairs kept in touching_ and fills queue_; deliver then works through the queue.
 * Triggers raise all three events, collisions only the enter. Callbacks can change the scene
 * during delivery, so events are marked dead instead of being erased, and generation_ tells a
 * running delivery that clear() was called.
 */
#include "platform/engine/physics/ContactTracker.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

namespace {

// A pending removal anywhere up the parents counts as the object's own.
bool leavingScene(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->isRemovalPending()) {
            return true;
        }
    }
    return false;
}

} // namespace

void ContactTracker::beginStep() { step_.clear(); }

void ContactTracker::add(const Sample& sample)
{
    const Key key{sample.serialA, sample.serialB};
    auto [it, inserted] = step_.try_emplace(key, sample);
    if (!inserted) {
        // Several manifolds of one pair: one callback, the overlapping view wins.
        if (sample.overlapping && !it->second.overlapping) {
            it->second = sample;
        }
    }
}

void ContactTracker::endStep()
{
    for (const auto& [key, s] : step_) {
        auto prev = touching_.find(key);
        const bool wasTouching = prev != touching_.end();
        // Only a new pair needs to overlap. One already touching stays so while any sample of it
        // arrives, so a body hovering just off a surface does not enter again and again.
        if (!s.overlapping && !wasTouching) {
            continue; // near, not yet touching
        }
        const Pair pair{s.a, s.b, s.trigger};
        if (!wasTouching) {
            touching_.emplace(key, pair);
            queue(s.trigger ? Kind::TriggerEntered : Kind::CollisionEntered, pair, s.forA, s.forB);
        } else if (s.trigger) {
            queue(Kind::TriggerStayed, pair);
        }
    }
    // Pairs without a sample this step have parted. Collisions are dropped silently, as they have
    // no exit event.
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (step_.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.trigger) {
            queue(Kind::TriggerExited, it->second);
        }
        it = touching_.erase(it);
    }
    step_.clear();
}

// Ends the collider's contacts at once instead of at the next endStep. The queued exits still
// point to the collider, so it must outlive their delivery; colliderGone is for when it does not.
void ContactTracker::colliderLeaving(const Collider& collider)
{
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.a != &collider && it->second.b != &collider) {
            ++it;
            continue;
        }
        if (it->second.trigger) {
            queue(Kind::TriggerExited, it->second);
        }
        it = touching_.erase(it);
    }
}

// Also kills the exits that colliderLeaving has just queued, so neither side hears of them. Events
// are flagged and not erased because deliver may be stepping through the queue by index.
void ContactTracker::colliderGone(const Collider& collider)
{
    colliderLeaving(collider);
    for (Event& e : queue_) {
        if (e.a == &collider || e.b == &collider) {
            e.dead = true;
        }
    }
}

void ContactTracker::clear()
{
    touching_.clear();
    step_.clear();
    queue_.clear();
    // Makes a delivery under way stop before it reads the emptied queue or the old colliders
    // again.
    ++generation_;
}

void ContactTracker::queue(Kind kind, const Pair& pair, const Collision& forA, const Collision& forB)
{
    queue_.push_back(Event{kind, pair.a, pair.b, forA, forB});
}

void ContactTracker::deliver()
{
    if (delivering_) {
        return; // the running pass picks up what was queued
    }
    delivering_ = true;
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].dead) {
            continue;
        }
        const Event e = queue_[i]; // the queue may grow under the callbacks
        if (!deliverTo(*e.a, *e.b, e.kind, e.forA) || generation != generation_) {
            break;
        }
        // The first side's callbacks may have removed either collider. Only the queued event shows
        // that, not the copy in e.
        if (queue_[i].dead) {
            continue;
        }
        if (!deliverTo(*e.b, *e.a, e.kind, e.forB) || generation != generation_) {
            break;
        }
    }
    queue_.clear();
    delivering_ = false;
}

// False means that clear() ran during a callback, and the caller must then leave both colliders
// alone.
bool ContactTracker::deliverTo(Collider& self, Collider& other, Kind kind, const Collision& hit)
{
    GameObject& own = self.gameObject();
    if (!deliverToObject(own, other, kind, hit)) {
        return false;
    }
    // A body hears about the contacts of the colliders below it.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own) {
        return deliverToObject(body->gameObject(), other, kind, hit);
    }
    return true;
}

bool ContactTracker::deliverToObject(GameObject& object, Collider& other, Kind kind, const Collision& hit)
{
    if (leavingScene(object)) {
        return true;
    }
    const std::uint64_t generation = generation_;
    // Components added by a callback join from the next contact on.
    const std::size_t count = object.components().size();
    // The current size is tested too, because a callback may shorten the list.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (ComponentCalls::isRemoved(c) || !ComponentCalls::isCreated(c) || !c.isActiveAndEnabled()) {
            continue;
        }
        switch (kind) {
        case Kind::TriggerEntered: ComponentCalls::triggerEntered(c, other); break;
        case Kind::TriggerStayed: ComponentCalls::triggerStayed(c, other); break;
        case Kind::TriggerExited: ComponentCalls::triggerExited(c, other); break;
        case Kind::CollisionEntered: ComponentCalls::collisionEntered(c, hit); break;
        }
        // Checked after each callback, before the object's component list is read again.
        if (generation != generation_) {
            return false;
        }
    }
    return true;
}

} // namespace eng
