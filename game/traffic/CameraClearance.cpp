/*
 * Corrects the camera's position once per frame with a single ray from the followed object towards
 * the camera. It works on the transform the chase camera has already written, so it has to run
 * after it; with no hit, that transform stays untouched.
 */
#include "game/traffic/CameraClearance.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/traffic/SmoothFollow1.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void CameraClearance::onStarted()
{
    // A chase camera that was already assigned is kept; the one on this object is only the
    // fallback.
    if (!follow) {
        follow = getComponent<SmoothFollow1>();
    }
    if (!follow) {
        reportFault("CameraClearance has no chase camera to keep out of the walls");
    }
}

void CameraClearance::onAfterFrame()
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!follow || !follow->target || !world) {
        return;
    }
    const eng::Vec3 aim = follow->target->transform().position();
    eng::Transform& self = transform();
    const eng::Vec3 at = self.position();
    const eng::Vec3 apart = at - aim;
    const float length = glm::length(apart);
    // Too close to give a direction: dividing by this length would yield a useless or invalid ray.
    if (length < 1e-3f) {
        return;
    }
    // The ray runs past the camera by `clearance`, so a wall just behind it counts too. At 7 m
    // with 0.4 m clearance it reaches 7.4 m.
    const auto hit = world->raycast(aim, apart / length, length + clearance,
                                    eng::kDefaultRaycastLayers & ~eng::layerBit(ignoredLayer));
    if (!hit) {
        return;
    }
    // The share of the distance to keep: a wall at 5 m on a 7 m line gives 4.6 / 7, about 0.66. A
    // wall nearer than the clearance gives 0 instead of a negative share, which would put the
    // camera beyond the target.
    const float keep = std::max(0.0f, hit->distance - clearance) / length;
    eng::Vec3 pulled = aim + apart * keep;
    pulled.y = at.y;
    self.setPosition(pulled);
    // Moving in at an unchanged height alters the angle to the target, so the view is aimed again.
    self.setRotation(eng::lookRotation(aim - pulled));
}

namespace {
const eng::Registration<CameraClearance> registration("CameraClearance", [](eng::TypeBuilder<CameraClearance>& t) {
    t.field("follow", &CameraClearance::follow)
        .field("ignoredLayer", &CameraClearance::ignoredLayer)
        .field("clearance", &CameraClearance::clearance);
});
} // namespace

} // namespace sniper
