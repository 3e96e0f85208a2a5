#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/ColliderShape.h"

namespace eng {

struct ColliderRecord;

// Builds the Bullet shape a collider describes, at its object's scale. Bad
// geometry in the level data gives no shape and one error line, so the
// collider simply takes no part.
class ShapeBuilder {
public:
    // Remembers what the shape is built from, so later changes are noticed.
    static void build(ColliderRecord& r);

private:
    static std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& r, std::string& problem);
    static std::unique_ptr<btCollisionShape> makeCapsule(const ColliderShape& s, const Vec3& scale,
                                                         std::string& problem);
    static std::unique_ptr<btCollisionShape> makeMesh(ColliderRecord& r, std::string& problem);
};

} // namespace eng
