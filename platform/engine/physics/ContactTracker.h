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
        Collision forA; // describes b to a
        Collision forB; // describes a to b
    };

    void beginStep();
    void add(const Sample& sample);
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

    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
    };

    struct Touching {
        Key key;
        Pair pair;
    };

    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        Collision forA;
        Collision forB;
        bool dead = false;
    };

    static Key keyOf(const Sample& s) { return {s.serialA, s.serialB}; }
    // Of several manifolds of one pair, the first to overlap speaks for it.
    const Sample& representative(std::size_t& at) const;
    void carryOver(const Sample& s, std::size_t& kept);
    void queue(Kind kind, const Pair& pair, const Collision& forA = {}, const Collision& forB = {});
    // Returns false when the scene went away during the callbacks.
    bool deliverTo(Collider& self, Collider& other, Kind kind, const Collision& hit);
    bool deliverToObject(GameObject& object, Collider& other, Kind kind, const Collision& hit);

    // Flat lists rather than trees: a herd keeps tens of thousands of pairs
    // touching, and every step would otherwise allocate a node for each.
    std::vector<Touching> touching_; // sorted by key
    std::vector<Sample> step_;       // in the order the simulation saw them
    // Scratch of endStep, kept for its capacity: the step's samples by key
    // (then arrival), the pairs still touching, the trigger pairs that ended.
    std::vector<std::pair<Key, std::size_t>> order_;
    std::vector<Touching> stillTouching_;
    std::vector<Pair> ended_;
    std::vector<Event> queue_;
    bool delivering_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace eng
