#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/render/Camera.h"

namespace eng {

// The kit's aiming: eases the player camera's field of view to the zoomed
// value while the zoom is on and back when it is off, slows the look by the
// same share, and places the gun holder at the hip or at the eye, dipped by
// the landing offset the camera hands it. It lives on the player object.
class IronSights : public Component {
public:
    // The camera and gun holder below the player; found at start when left empty.
    ComponentRef<Camera> camera;
    ObjectRef gunHolder;
    // Degrees of field of view per second.
    float zoomSpeed = 240.0f;
    // The gun holder's local position at the hip and while aiming.
    Vec3 hipPosition{0.0f};
    Vec3 aimPosition{0.0f};
    // Roll of the view per unit of sideways input, walking and sprinting.
    float walkStrafeRoll = 1.0f;
    float sprintStrafeRoll = 2.0f;
    // Written by the camera: how far the gun dips after a landing.
    float jumpOffset = 0.0f;
    // How far below the hip a gun being put away or brought up sits.
    float holsterDrop = 0.35f;

    // Zoom on to `fieldOfView`, or off back to the camera's own.
    void setZoom(bool on, float fieldOfView);
    bool zoomOn() const { return zoomOn_; }
    // Down while a gun is put away or brought up: the holder sinks out of view.
    void setLowered(bool lowered) { lowered_ = lowered; }
    bool lowered() const { return lowered_; }
    float normalFieldOfView() const { return normalFov_; }
    // The player's field of view out of the zoom; an unzoomed camera takes it at once.
    void setNormalFieldOfView(float fieldOfView);
    // The field of view now over the normal one: how much slower the look turns.
    float fovShare() const;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    float normalFov_ = 60.0f;
    float zoomFov_ = 60.0f;
    bool zoomOn_ = false;
    bool lowered_ = false;
};

} // namespace eng
