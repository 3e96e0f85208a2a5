#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class BulletObjects;
class Collider;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

// The colliders and rigidbodies taking part, each with its record. Joining
// and leaving only mark records; the Bullet objects follow in applyChanges,
// which the world holds back while contact callbacks run, so the records
// those callbacks are being delivered from stay valid.
class PhysicsRoster {
public:
    explicit PhysicsRoster(BulletObjects& objects);
    ~PhysicsRoster();
    PhysicsRoster(const PhysicsRoster&) = delete;
    PhysicsRoster& operator=(const PhysicsRoster&) = delete;

    // Returns false when the collider or body already had a record, which
    // is only kept again.
    bool join(Collider& collider);
    bool join(Rigidbody& rb);
    // Returns false when the collider had no record.
    bool leave(Collider& collider);
    void leave(Rigidbody& rb);
    // The component is about to be freed: its record must not point at it.
    void forget(Collider& collider);
    void forget(Rigidbody& rb);

    // Notices colliders whose shape, trigger flag or layer game code changed.
    void refresh();
    void applyChanges();
    void clear();

    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return colliders_; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }

private:
    void refresh(ColliderRecord& r);
    void dropLeavingColliders();
    void dropLeavingBodies();
    void place(ColliderRecord& r);
    void detach(ColliderRecord& r);
    void release(ColliderRecord& r);
    void release(BodyRecord& b);
    // The body waits outside the world until applyChanges rebuilds it.
    void takeOut(BodyRecord& b);
    BodyRecord* liveBody(Rigidbody* rb) const;

    BulletObjects& objects_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_; // in the order they joined
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::uint64_t nextSerial_ = 1;
    // Which colliders are parts of which bodies has to be worked out again.
    bool topologyDirty_ = false;
    bool leavingPending_ = false; // some record is marked as leaving
    bool rebuildPending_ = false; // some body waits to be rebuilt
};

} // namespace eng
