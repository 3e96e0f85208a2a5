#pragma once

#include <optional>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

// The kit's enemy single shot: one ray from the muzzle towards an aim point,
// thrown off by up to `spreadDegrees` in a random direction, and a tracer
// that shows its flight for a moment.
class SingleShot {
public:
    struct Result {
        Vec3 from{0.0f};
        Vec3 to{0.0f}; // where the shot ended: the hit, or its range
        std::optional<RaycastHit> hit;
    };

    static Result fire(const PhysicsWorld& world, const Vec3& from, const Vec3& aimPoint, float spreadDegrees,
                       float range, LayerMask layers = kDefaultRaycastLayers);
    // A copy of `tracer` stretched from `from` to `to` along its Z scale,
    // removed after `life` seconds. An empty template shows nothing.
    static void showTracer(Scene& scene, const TemplateRef& tracer, const Vec3& from, const Vec3& to, float life);
};

} // namespace eng
