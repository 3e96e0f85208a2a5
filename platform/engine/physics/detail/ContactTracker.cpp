#include "platform/engine/physics/detail/ContactTracker.h"

#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/OverriddenCallbacks.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RadixSort.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

namespace {

std::uint8_t callbackOf(ContactTracker::Kind kind)
{
    switch (kind) {
    case ContactTracker::Kind::TriggerEntered: return kTriggerEnteredCallback;
    case ContactTracker::Kind::TriggerStayed: return kTriggerStayedCallback;
    case ContactTracker::Kind::TriggerExited: return kTriggerExitedCallback;
    case ContactTracker::Kind::CollisionEntered: return kCollisionEnteredCallback;
    }
    return kAllContactCallbacks;
}

const ContactTracker::Hit kNoContact{};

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

void ContactTracker::beginStep()
{
    step_.clear();
    stepHits_.clear();
}

void ContactTracker::add(const Sample& sample) { step_.push_back({sample, kNoHit}); }

void ContactTracker::add(const Sample& sample, const Hit& hit)
{
    step_.push_back({sample, static_cast<std::uint32_t>(stepHits_.size())});
    stepHits_.push_back(hit);
}

// Walks the step's pairs and the last step's in key order together, so the
// callbacks queue in the same order on every run: entered and stayed by pair,
// then the exits by pair.
void ContactTracker::endStep()
{
    // The samples themselves are sorted, not their places, so the walk below
    // reads them in order instead of jumping about a herd's worth of them.
    // The sort keeps the order the simulation saw a pair's samples in.
    radixSort(step_, sortScratch_, [](const Step& s) { return keyOf(s.sample); });
    stillTouching_.clear();
    ended_.clear();
    std::size_t kept = 0; // the next of the last step's pairs not yet passed
    for (std::size_t at = 0; at < step_.size();) {
        const Step& s = representative(at);
        const Key key = keyOf(s.sample);
        for (; kept < touching_.size() && touching_[kept].key < key; ++kept) {
            if (touching_[kept].pair.trigger) {
                ended_.push_back(touching_[kept].pair);
            }
        }
        carryOver(s, kept);
    }
    for (; kept < touching_.size(); ++kept) {
        if (touching_[kept].pair.trigger) {
            ended_.push_back(touching_[kept].pair);
        }
    }
    for (const Pair& pair : ended_) {
        queue(Kind::TriggerExited, pair);
    }
    touching_.swap(stillTouching_);
    step_.clear();
    stepHits_.clear();
}

const ContactTracker::Step& ContactTracker::representative(std::size_t& at) const
{
    const Key key = keyOf(step_[at].sample);
    const Step* chosen = &step_[at];
    for (; at < step_.size() && keyOf(step_[at].sample) == key; ++at) {
        const Step& s = step_[at];
        if (s.sample.overlapping && !chosen->sample.overlapping) {
            chosen = &s;
        }
    }
    return *chosen;
}

// One pair of this step against the last step's record of it at `kept`.
void ContactTracker::carryOver(const Step& step, std::size_t& kept)
{
    const Sample& s = step.sample;
    const Key key = keyOf(s);
    const bool wasTouching = kept < touching_.size() && touching_[kept].key == key;
    const Pair pair{s.a, s.b, s.trigger};
    if (wasTouching) {
        // The pair keeps what it was when it began, as its exit will.
        stillTouching_.push_back(touching_[kept++]);
        if (s.trigger) {
            queue(Kind::TriggerStayed, pair);
        }
    } else if (s.overlapping) {
        stillTouching_.push_back({key, pair});
        queue(s.trigger ? Kind::TriggerEntered : Kind::CollisionEntered, pair, step.hit);
    } // else near, not yet touching
}

void ContactTracker::colliderLeaving(const Collider& collider)
{
    std::size_t kept = 0;
    for (const Touching& t : touching_) {
        if (t.pair.a != &collider && t.pair.b != &collider) {
            touching_[kept++] = t;
        } else if (t.pair.trigger) {
            queue(Kind::TriggerExited, t.pair);
        }
    }
    touching_.resize(kept);
}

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
    stepHits_.clear();
    queue_.clear();
    queuedHits_.clear();
    ++generation_;
}

void ContactTracker::queue(Kind kind, const Pair& pair, std::uint32_t stepHit)
{
    std::uint32_t hit = kNoHit;
    if (stepHit != kNoHit) {
        hit = static_cast<std::uint32_t>(queuedHits_.size());
        queuedHits_.push_back(stepHits_[stepHit]);
    }
    queue_.push_back(Event{kind, pair.a, pair.b, hit});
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
        // The queue may grow under the callbacks, so both are copied; most
        // events are a trigger's and have no hit to copy.
        const Event e = queue_[i];
        std::optional<Hit> copied;
        if (e.hit != kNoHit) {
            copied = queuedHits_[e.hit];
        }
        const Hit& hit = copied ? *copied : kNoContact;
        if (!deliverTo(*e.a, *e.b, e.kind, hit.forA) || generation != generation_) {
            break;
        }
        if (queue_[i].dead) {
            continue;
        }
        if (!deliverTo(*e.b, *e.a, e.kind, hit.forB) || generation != generation_) {
            break;
        }
    }
    queue_.clear();
    queuedHits_.clear();
    delivering_ = false;
}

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
    const std::uint8_t callback = callbackOf(kind);
    if (!(object.contactCallbacks() & callback) || leavingScene(object)) {
        return true;
    }
    const std::uint64_t generation = generation_;
    // Components added by a callback join from the next contact on.
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!(c.type().contactCallbacks() & callback) || ComponentCalls::isRemoved(c) ||
            !ComponentCalls::isCreated(c) || !c.isActiveAndEnabled()) {
            continue;
        }
        switch (kind) {
        case Kind::TriggerEntered: ComponentCalls::triggerEntered(c, other); break;
        case Kind::TriggerStayed: ComponentCalls::triggerStayed(c, other); break;
        case Kind::TriggerExited: ComponentCalls::triggerExited(c, other); break;
        case Kind::CollisionEntered: ComponentCalls::collisionEntered(c, hit); break;
        }
        if (generation != generation_) {
            return false;
        }
    }
    return true;
}

} // namespace eng
