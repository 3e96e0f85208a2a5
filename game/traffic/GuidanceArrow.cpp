/*
 * Points the on-screen arrow at the mission's next marker and writes the distance to it, refreshed
 * every frame. The direction is taken from the car's position but measured against the view's
 * heading, so the arrow agrees with what the player sees on screen.
 */
#include "game/traffic/GuidanceArrow.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

// Yaw is 0 along +z and 90 along +x, the same convention bearing uses for its offset; the two must
// match for their difference to mean anything.
float yawOf(const eng::Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

} // namespace

float GuidanceArrow::bearing(const eng::Vec3& from, const eng::Vec3& to, float yaw)
{
    const eng::Vec3 apart = to - from;
    float turn = glm::degrees(std::atan2(apart.x, apart.z)) - yaw;
    // Wraps the angle to the shorter way round. For -225, adding 180 gives -45, fmod leaves it,
    // adding 360 gives 315, and the return yields 135. The correction below is needed because fmod
    // keeps the sign of its first argument.
    turn = std::fmod(turn + 180.0f, 360.0f);
    if (turn < 0.0f) {
        turn += 360.0f;
    }
    return turn - 180.0f;
}

void GuidanceArrow::onStarted()
{
    if (!mission || !panel) {
        reportFault("GuidanceArrow needs its mission and panel; the arrow stays hidden");
    }
    show(false);
}

void GuidanceArrow::onFrame()
{
    const eng::GameObject* marker = mission ? mission->nextMarker() : nullptr;
    // A marker that exists but is inactive in the scene counts as none.
    if (!marker || !marker->activeInHierarchy()) {
        show(false);
        return;
    }
    show(true);
    const eng::Vec3 car = mission->transform().position();
    const eng::Vec3 goal = marker->transform().position();
    // Without a view, the heading falls back to the mission's own object.
    const eng::Transform& eye = view ? view->transform() : mission->transform();
    if (arrow) {
        // A turn about the screen axis is counter-clockwise, a bearing clockwise.
        arrow->transform().setLocalEulerAngles({0.0f, 0.0f, -bearing(car, goal, yawOf(eye.forward()))});
    }
    if (distanceText) {
        const eng::Vec3 apart = goal - car;
        distanceText->text = fmt::format("{} m", static_cast<int>(std::lround(std::hypot(apart.x, apart.z))));
    }
}

void GuidanceArrow::show(bool shown)
{
    // Touches the panel only on a change, as this is called every frame.
    if (panel && panel->activeSelf() != shown) {
        panel->setActive(shown);
    }
}

namespace {
const eng::Registration<GuidanceArrow> registration("GuidanceArrow", [](eng::TypeBuilder<GuidanceArrow>& t) {
    t.field("mission", &GuidanceArrow::mission)
        .field("view", &GuidanceArrow::view)
        .field("panel", &GuidanceArrow::panel)
        .field("arrow", &GuidanceArrow::arrow)
        .field("distanceText", &GuidanceArrow::distanceText);
});
} // namespace

} // namespace sniper
