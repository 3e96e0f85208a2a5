/*
 * Fills a collider record with the Bullet shape for its collider. The shape description, scale and
 * trigger flag are first copied into the record, and the make functions work from that copy,
 * except that a mesh's vertices and triangles are read from the collider itself. A null result
 * means there is no shape, and any text left in `problem` is logged under the object's path.
 */
#include "platform/engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

void ShapeBuilder::build(ColliderRecord& r)
{
    const Collider& c = *r.collider;
    // Set even when no shape results, so a null `shape` here does not mean the build is still to
    // come.
    r.shapeBuilt = true;
    r.builtShape = c.shape();
    r.builtScale = c.transform().lossyScale();
    r.builtTrigger = c.isTrigger;
    // The shape goes before the mesh: a triangle mesh shape holds a plain pointer to the mesh data
    // and must not outlive it.
    r.shape.reset();
    r.mesh.reset();
    std::string problem;
    r.shape = makeShape(r, problem);
    if (!problem.empty()) {
        Log::error(fmt::format("'{}': {} {}; it takes no part in physics", c.gameObject().path(), c.type().name(),
                               problem));
    }
    if (r.shape) {
        // Overlap queries meet a body's parts by shape, and find the collider through it.
        r.shape->setUserPointer(&r);
    }
}

std::unique_ptr<btCollisionShape> ShapeBuilder::makeShape(ColliderRecord& r, std::string& problem)
{
    const ColliderShape& s = r.builtShape;
    // Boxes, spheres and capsules are symmetric, so a mirrored scale gives the same shape and its
    // sign can be dropped.
    const Vec3 scale = glm::abs(r.builtScale);
    if (!finite(scale) || !finite(s.size) || !std::isfinite(s.radius) || !std::isfinite(s.height)) {
        problem = "has a size or scale that is not a finite number";
        return nullptr;
    }
    switch (s.kind) {
    // Bullet takes half extents: size (2, 4, 6) at scale (1, 1, 2) becomes (1, 2, 6).
    case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(toBt(glm::abs(s.size) * scale * 0.5f));
    case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        return std::make_unique<btSphereShape>(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
    case ColliderShape::Kind::Capsule: return makeCapsule(s, scale, problem);
    case ColliderShape::Kind::Mesh: return makeMesh(r, problem);
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> ShapeBuilder::makeCapsule(const ColliderShape& s, const Vec3& scale,
                                                            std::string& problem)
{
    int axis = s.direction;
    if (axis < 0 || axis > 2) {
        problem = fmt::format("has direction {}, which is not 0, 1 or 2 (X, Y, Z); it lies along Y", axis);
        axis = 1;
    }
    const float radius = std::abs(s.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // `height` runs from tip to tip, while Bullet wants only the part between the caps' centres:
    // at scale 1, height 2 and radius 0.5 leave 1. Height 1 with radius 1 would leave -1, so it is
    // held at 0, which is a sphere.
    const float straight = std::max(0.0f, std::abs(s.height) * scale[axis] - 2.0f * radius);
    if (axis == 0) {
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    }
    if (axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> ShapeBuilder::makeMesh(ColliderRecord& r, std::string& problem)
{
    const auto& mesh = static_cast<const MeshCollider&>(*r.collider);
    if (auto p = mesh.meshProblem()) {
        problem = *p;
        return nullptr;
    }
    if (mesh.triangles.empty()) {
        return nullptr; // an empty mesh simply has nothing to touch
    }
    for (const Vec3& v : mesh.vertices) {
        if (!finite(v)) {
            problem = "has a vertex that is not a finite number";
            return nullptr;
        }
    }
    r.mesh = std::make_unique<btTriangleMesh>();
    // The signed scale, so a mirrored mesh stays where it is drawn.
    const Vec3 signedScale = r.builtScale;
    // Three indices make a triangle and a leftover one or two are ignored: 7 indices give two
    // triangles. Adding to `i` rather than subtracting from the unsigned size keeps a list shorter
    // than three from wrapping round.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        auto at = [&](std::size_t k) {
            return toBt(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + k])] * signedScale);
        };
        r.mesh->addTriangle(at(0), at(1), at(2));
    }
    // The tree over the triangles is built in this constructor, so they must all have been added
    // by now.
    return std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true, true);
}

} // namespace eng
