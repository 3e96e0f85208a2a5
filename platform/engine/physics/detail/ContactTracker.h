#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/physics/Collision.h"

namespace eng {

class Collider;
class Component;
class GameObject;

// Turns the contacts seen in each physics step into entered, stayed and
// exited callbacks, once per pair of colliders, and delivers them safely:
// callbacks may disable or remove colliders, which only ever ends pairs.
class ContactTracker {
public:
    // One touching pair as the simulation saw it. `serialA` < `serialB`
    // orders the pairs, so delivery is the same on every run.
    struct Sample {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t serialA = 0;
        std::uint64_t serialB = 0;
        bool trigger = false;
        // Shapes overlap now; without it a pair only keeps touching.
        bool overlapping = false;
    };

    // Where and how hard two solid colliders meet, as each side sees it.
    struct Hit {
        Collision forA; // describes b to a
        Collision forB; // describes a to b
    };

    void beginStep();
    // Triggers tell only whom they meet; solid pairs tell how, too.
    void add(const Sample& sample);
    void add(const Sample& sample, const Hit& hit);
    // Compares the step's pairs with the last step's and queues the callbacks.
    void endStep();

    // The collider no longer takes part: its pairs end now, triggers exiting.
    void colliderLeaving(const Collider& collider);
    // The collider is about to be freed: nothing queued may mention it.
    void colliderGone(const Collider& collider);

    // Runs the queued callbacks; callbacks queued meanwhile run in the same pass.
    void deliver();
    bool delivering() const { return delivering_; }
    bool pending() const { return !queue_.empty(); }
    // Drops every pair and queued callback (the scene is going away).
    void clear();

    enum class Kind { TriggerEntered, TriggerStayed, TriggerExited, CollisionEntered };

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // A herd's detection volumes touch thousands of pairs every step, so what
    // is kept and queued per pair stays small; the few solid contacts that
    // begin keep their hits aside.
    static constexpr std::uint32_t kNoHit = ~std::uint32_t(0);

    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
    };

    struct Touching {
        Key key;
        Pair pair;
    };

    struct Step {
        Sample sample;
        std::uint32_t hit; // into stepHits_
    };

    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        std::uint32_t hit = kNoHit; // into queuedHits_
        bool dead = false;
    };

    static Key keyOf(const Sample& s) { return {s.serialA, s.serialB}; }
    // Of several manifolds of one pair, the first to overlap speaks for it.
    const Step& representative(std::size_t& at) const;
    void carryOver(const Step& s, std::size_t& kept);
    void queue(Kind kind, const Pair& pair, std::uint32_t stepHit = kNoHit);
    // Returns false when the scene went away during the callbacks.
    bool deliverTo(Collider& self, Collider& other, Kind kind, const Collision& hit);
    bool deliverToObject(GameObject& object, Collider& other, Kind kind, const Collision& hit);

    // Flat lists rather than trees: a herd keeps tens of thousands of pairs
    // touching, and every step would otherwise allocate a node for each.
    std::vector<Touching> touching_; // sorted by key
    std::vector<Step> step_;
    std::vector<Step> sortScratch_;
    std::vector<Hit> stepHits_;
    // Scratch of endStep, kept for its capacity: the pairs still touching,
    // the trigger pairs that ended.
    std::vector<Touching> stillTouching_;
    std::vector<Pair> ended_;
    std::vector<Event> queue_;
    std::vector<Hit> queuedHits_;
    bool delivering_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace eng
