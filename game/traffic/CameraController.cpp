/*
 * Switches views by giving the chase camera a new target, distance and height; it never moves the
 * camera itself. The entry points that take a vehicle first store its anchor parent in
 * campositions, and the button, reset and door views then pick from that stored parent, so a
 * vehicle has to be set before they work. Lookups that fail report the calling operation by name
 * and leave the current view in place. The per-frame step only turns an anchor while the rotating
 * flag is set.
 */
#include "game/traffic/CameraController.h"

#include <fmt/format.h>

#include "game/traffic/SmoothFollow1.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

constexpr std::int32_t kDefaultAnchor = 0;
constexpr std::int32_t kCloseAnchor = 1;
constexpr std::int32_t kRotatingAnchor = 4;
constexpr std::int32_t kDoorAnchor = 5;
constexpr float kChaseDistance = 7.0f, kChaseHeight = 3.0f;
constexpr float kCloseDistance = 1.0f, kCloseHeight = 0.2f;
constexpr float kDoorDistance = 10.0f;
constexpr float kRotatingDegreesPerSecond = 35.0f;

} // namespace

// The operation name serves only the error text, so that a shared lookup still tells which public
// call went wrong.
eng::GameObject* CameraController::anchorsOf(eng::GameObject* vehicle, const char* operation) const
{
    if (!vehicle) {
        reportFault(fmt::format("{} was given no vehicle; the camera stays", operation));
        return nullptr;
    }
    eng::GameObject* anchors = vehicle->child("campos");
    if (!anchors) {
        reportFault(fmt::format("{}: vehicle '{}' has no child \"campos\"; the camera stays", operation, vehicle->path()));
    }
    return anchors;
}

eng::GameObject* CameraController::anchor(std::int32_t index, const char* operation) const
{
    if (!campositions) {
        reportFault(fmt::format("{} needs campositions, which is not set (SetDefaultCam has not run); the camera stays",
                                operation));
        return nullptr;
    }
    // Anchors are found by their order among the children, so reordering the children of "campos"
    // changes which view each index gives.
    const auto& anchors = campositions->children();
    if (index < 0 || static_cast<std::size_t>(index) >= anchors.size()) {
        reportFault(fmt::format("{} needs anchor {} of '{}', which has {}; the camera stays", operation, index,
                                campositions->path(), anchors.size()));
        return nullptr;
    }
    return anchors[static_cast<std::size_t>(index)].get();
}

// The three settings are written together, so a view inherits neither distance nor height from the
// one before it.
void CameraController::chase(eng::GameObject* target, float distance, float height, const char* operation)
{
    if (!smooth) {
        reportFault(fmt::format("{} needs smooth, the chase camera, which is not set", operation));
        return;
    }
    smooth->target = target;
    smooth->distance = distance;
    smooth->height = height;
}

void CameraController::chaseAnchor(std::int32_t index, const char* operation)
{
    if (eng::GameObject* a = anchor(index, operation)) {
        // Only index 1 gets the close framing of 1 m back and 0.2 m up; other indices, 4 and 5
        // included, get 7 m and 3 m when reached this way.
        const bool close = index == kCloseAnchor;
        chase(a, close ? kCloseDistance : kChaseDistance, close ? kCloseHeight : kChaseHeight, operation);
    }
}

// camnum is left as it was: if it stood at 2, the next button click goes on to 3, and a reset
// returns to anchor 2, not to the default.
void CameraController::SetDefaultCam(eng::GameObject* vehicle)
{
    if (eng::GameObject* anchors = anchorsOf(vehicle, "SetDefaultCam")) {
        // Stored before the lookup, because anchor reads campositions and not the vehicle.
        campositions = anchors;
        if (eng::GameObject* a = anchor(kDefaultAnchor, "SetDefaultCam")) {
            chase(a, kChaseDistance, kChaseHeight, "SetDefaultCam");
        }
    }
}

void CameraController::CamBtnClick()
{
    if (!campositions) {
        anchor(0, "CamBtnClick"); // reports the missing anchors
        return;
    }
    const auto count = static_cast<std::int32_t>(campositions->children().size());
    // Steps through the anchors and wraps: with six of them, 4 goes to 5 and 5 goes back to 0. The
    // count is read on each click, so a vehicle with fewer anchors wraps earlier. With none,
    // camnum falls to 0 and chaseAnchor reports the missing anchor.
    camnum = camnum < count - 1 ? camnum + 1 : 0;
    chaseAnchor(camnum, "CamBtnClick");
}

// Goes back to the view last chosen with the button, since the door, passenger and rotating views
// do not touch camnum.
void CameraController::ResetCamPosition() { chaseAnchor(camnum, "ResetCamPosition"); }

void CameraController::SetDoorCam()
{
    // The door view bypasses chaseAnchor because it needs its own distance of 10 m, where that
    // method would give 7 m.
    if (eng::GameObject* a = anchor(kDoorAnchor, "SetDoorCam")) {
        chase(a, kDoorDistance, kChaseHeight, "SetDoorCam");
    }
}

void CameraController::CamPosForPassengers(eng::GameObject* obj)
{
    if (!obj) {
        reportFault("CamPosForPassengers was given no object; the camera stays");
        return;
    }
    if (!smooth) {
        reportFault("CamPosForPassengers needs smooth, the chase camera, which is not set");
        return;
    }
    // Only the target changes; distance and height stay as the previous view set them.
    smooth->target = obj;
}

void CameraController::RotateCam(eng::GameObject* vehicle)
{
    if (eng::GameObject* anchors = anchorsOf(vehicle, "RotateCam")) {
        campositions = anchors;
        if (eng::GameObject* a = anchor(kRotatingAnchor, "RotateCam")) {
            chase(a, kChaseDistance, kChaseHeight, "RotateCam");
            // Reached only when the anchor exists, so a failed lookup does not start the turning.
            rotatecam = true;
        }
    }
}

void CameraController::cambtnpressed(eng::GameObject* obj)
{
    if (obj) {
        // Sets an absolute scale, not a factor, so repeated presses do not shrink the object
        // further. The release likewise sets 1, whatever the scale was before the press.
        obj->transform().setLocalScale(eng::Vec3(0.8f));
    }
}

void CameraController::cambtnUnpressed(eng::GameObject* obj)
{
    if (obj) {
        obj->transform().setLocalScale(eng::Vec3(1.0f));
    }
}

// The default anchor turns on the spot, and the chase camera, easing
// towards its yaw, circles the vehicle.
void CameraController::onFrame()
{
    // The test for no children must come before front(), which is undefined on an empty container.
    if (!rotatecam || !campositions || campositions->children().empty()) {
        return;
    }
    eng::Transform& a = campositions->children().front()->transform();
    // Scaling by the frame time keeps the turn at 35 degrees a second at any frame rate, or a full
    // circle in about 10.3 s. The new turn is multiplied on the left, so it goes around the up
    // axis and not around the anchor's own tilted one.
    a.setRotation(eng::angleAxis(kRotatingDegreesPerSecond * time().deltaTime, eng::kUp) * a.rotation());
}

namespace {
const eng::Registration<CameraController> registration(
    "CameraController", [](eng::TypeBuilder<CameraController>& t) {
        t.field("smooth", &CameraController::smooth)
            .field("camnum", &CameraController::camnum)
            .field("campositions", &CameraController::campositions)
            .field("rotatecam", &CameraController::rotatecam)
            .method("SetDefaultCam", &CameraController::SetDefaultCam)
            .method("CamBtnClick", &CameraController::CamBtnClick)
            .method("ResetCamPosition", &CameraController::ResetCamPosition)
            .method("SetDoorCam", &CameraController::SetDoorCam)
            .method("CamPosForPassengers", &CameraController::CamPosForPassengers)
            .method("RotateCam", &CameraController::RotateCam)
            .method("cambtnpressed", &CameraController::cambtnpressed)
            .method("cambtnUnpressed", &CameraController::cambtnUnpressed);
    });
} // namespace

} // namespace sniper
