#pragma once

#include "platform/engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns when its object's collider starts touching another
// one. `other*` describe the other side; the normal points from the other
// collider towards this one.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other side's velocity relative to this one, at the contact, as it
    // was before the step resolved the impact.
    Vec3 relativeVelocity{0.0f};
    float relativeSpeed = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

} // namespace eng
