#pragma once

#include <vector>

#include <string_view>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/fps_kit/RagdollRig.h"

namespace eng {

class Collider;
class Rigidbody;

// The kit's ragdoll: a dead person's rig whose parts become bodies held
// together by joints, pushed by the killing hit, left to fall and settle.
// Once it lies still, or after `freezeAfter` seconds at most, the body is
// frozen where it lies: its bodies, colliders and joints are removed, so a
// mission with many deaths costs no more to simulate than one without.
class Ragdoll : public Component {
public:
    // The push of the killing hit on the part it struck, in newton seconds.
    float hitImpulse = 90.0f;
    float freezeAfter = 4.0f;

    // Puts the rig's parts as they stand in `living`, a character on the same rig.
    void takePose(const GameObject& living);
    // Turns the rig into bodies, and pushes the part nearest to the hit's line
    // (from `origin` along `direction`) along it. A zero direction only lets
    // the body drop.
    void fall(const Vec3& direction, const Vec3& origin);

    bool falling() const { return built_ && !frozen_; }
    bool frozen() const { return frozen_; }

protected:
    void onStarted() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    struct Part {
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        Collider* collider = nullptr;
    };

    void build();
    void addPart(const RagdollPart& wanted);
    void addJoint(const RagdollPart& wanted, Part& part);
    Collider* addCollider(GameObject& object);
    const Part* find(std::string_view path) const;
    const Part* struckPart() const;
    void push();
    bool still() const;
    void freeze();

    std::vector<Part> parts_;
    std::vector<ComponentRef<Component>> added_;
    Vec3 hitDirection_{0.0f};
    Vec3 hitOrigin_{0.0f};
    double fellAt_ = 0.0;
    double stillSince_ = 0.0;
    int stepsSinceBuilt_ = 0;
    bool built_ = false;
    bool pushed_ = false;
    bool frozen_ = false;
};

} // namespace eng
