/*
 * Projects the car and the next marker through the map camera and places their marks at those
 * spots on the canvas. Placement reports whether it worked, and that result alone decides whether
 * a mark is shown, so a mark that can't be placed is hidden rather than left at an old position.
 */
#include "game/traffic/MapMarks.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/UiRect.h"

namespace sniper {

namespace {

void showOnly(eng::ObjectRef& mark, bool shown)
{
    if (mark && mark->activeSelf() != shown) {
        mark->setActive(shown);
    }
}

} // namespace

void MapMarks::onStarted()
{
    if (!mission || !mapCamera) {
        reportFault("MapMarks needs its mission and mapCamera; the map shows no marks");
    }
}

// After the frame's work, so the marks stand where the car ended up.
void MapMarks::onAfterFrame()
{
    // Every later use of mission and mapCamera depends on this flag, including the ones inside
    // place, which does no null check of its own.
    const bool open = mission && mapCamera && mapCamera->gameObject().activeInHierarchy();
    // Stays null while the map is closed, which hides the marker's mark along with the car's.
    const eng::GameObject* marker = open ? mission->nextMarker() : nullptr;
    const bool car = open && carMark && place(*carMark, mission->transform().position());
    const bool next = marker && markerMark && place(*markerMark, marker->transform().position());
    showOnly(carMark, car);
    showOnly(markerMark, next);
    if (car) {
        // The map looks straight down with the town's +z up the screen.
        const eng::Vec3 forward = mission->transform().forward();
        // Negated because a screen turn is counter-clockwise: a car facing +x has a yaw of 90 and
        // its mark turns by -90.
        carMark->transform().setLocalEulerAngles({0.0f, 0.0f, -glm::degrees(std::atan2(forward.x, forward.z))});
    }
}

bool MapMarks::place(eng::GameObject& mark, const eng::Vec3& world) const
{
    // The mark needs both its own rectangle and a parent to be measured against.
    auto* rect = mark.getComponent<eng::UiRect>();
    const eng::GameObject* parent = mark.parent();
    if (!rect || !parent) {
        return false;
    }
    const eng::UiDrawList& window = engine().uiDrawList();
    const eng::Vec2 size{static_cast<float>(window.windowWidth), static_cast<float>(window.windowHeight)};
    const eng::Vec3 at = mapCamera->worldToScreenPoint(world, size);
    const eng::UiRect::Frame frame = eng::UiRect::frameOf(*parent);
    // Rejects points not in front of the camera, and a scale that would break the division below.
    // Nothing on the mark has been changed by then.
    if (at.z <= 0.0f || frame.scale <= 0.0f) {
        return false;
    }
    rect->anchor = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    // Converts window pixels to the parent's units: a point at x 500 in a frame starting at 100
    // with scale 2 gives 200. The anchor and pivot set above make this the mark's centre, counted
    // from the parent's origin.
    rect->position = {(at.x - frame.rect.x) / frame.scale, (at.y - frame.rect.y) / frame.scale};
    return true;
}

namespace {
const eng::Registration<MapMarks> registration("MapMarks", [](eng::TypeBuilder<MapMarks>& t) {
    t.field("mission", &MapMarks::mission)
        .field("mapCamera", &MapMarks::mapCamera)
        .field("carMark", &MapMarks::carMark)
        .field("markerMark", &MapMarks::markerMark);
});
} // namespace

} // namespace sniper
