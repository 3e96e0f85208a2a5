#pragma once

// Private to platform/: the kits that drive a body through Bullet itself
// (the vehicle) reach it here, so the game never sees a Bullet type.

class btRigidBody;

namespace eng {

class Rigidbody;

struct BulletBodyAccess {
    // The Bullet body behind `rb`, or null while it is outside a world. The
    // body stays the same object for as long as `rb` stays enabled.
    static btRigidBody* bodyOf(const Rigidbody& rb);
};

} // namespace eng
