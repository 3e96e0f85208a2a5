/*
 * Callers set only targets, whether zoomed, lowered or dipped, and the frame step moves the camera
 * and gun holder towards them. Each frame the field of view moves first, so the look sensitivity
 * is scaled by the new value. The start step takes the camera's own field of view as normal, the
 * value that zooming out returns to.
 */
#include "platform/fps_kit/IronSights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace eng {

namespace {
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 170.0f;
// Share of the way to the aim position the holder moves in a second.
constexpr float kHolderEase = 12.0f;
} // namespace

void IronSights::onStarted()
{
    if (!camera) {
        camera = gameObject().getComponentInChildren<Camera>(true);
    }
    if (Camera* c = camera.get()) {
        normalFov_ = c->fieldOfView;
    }
    zoomFov_ = normalFov_;
}

void IronSights::setZoom(bool on, float fieldOfView)
{
    zoomOn_ = on;
    // A non-finite angle still switches the zoom but keeps the last zoomed value.
    if (std::isfinite(fieldOfView)) {
        zoomFov_ = std::clamp(fieldOfView, kMinFov, kMaxFov);
    }
}

void IronSights::setNormalFieldOfView(float fieldOfView)
{
    if (!std::isfinite(fieldOfView) || fieldOfView == normalFov_) {
        return;
    }
    const float was = normalFov_;
    normalFov_ = std::clamp(fieldOfView, kMinFov, kMaxFov);
    // An exact match means the camera has settled; one still easing back is left to the frame
    // step, which heads for the new normal.
    Camera* c = camera.get();
    // Out of the zoom the view is the normal one, not a zoom easing back to it.
    if (c && !zoomOn_ && c->fieldOfView == was) {
        c->fieldOfView = normalFov_;
    }
}

float IronSights::fovShare() const
{
    const Camera* c = camera.get();
    if (!c || normalFov_ <= 0.0f) {
        return 1.0f;
    }
    // Zoomed to 30 from a normal 60 gives 0.5; a view wider than normal stays at 1.
    return std::clamp(c->fieldOfView / normalFov_, 0.0f, 1.0f);
}

void IronSights::onFrame()
{
    // Unscaled: the view must not stay zoomed while a slowed clock crawls.
    const float dt = time().unscaledDeltaTime;
    if (Camera* c = camera.get()) {
        const float target = zoomOn_ ? zoomFov_ : normalFov_;
        c->fieldOfView = moveTowards(c->fieldOfView, target, zoomSpeed * dt);
    }
    if (auto* look = gameObject().getComponentInChildren<SmoothMouseLook>(true)) {
        look->setSensitivityScale(fovShare());
    }
    if (GameObject* holder = gunHolder.get()) {
        const float drop = jumpOffset + (lowered_ ? holsterDrop : 0.0f);
        // Lowering wins over aiming, so a gun being changed sinks from the hip even with the zoom
        // on.
        const Vec3 goal = (zoomOn_ && !lowered_ ? aimPosition : hipPosition) - Vec3(0.0f, drop, 0.0f);
        const Vec3 at = holder->transform().localPosition();
        // At 0.02 s a frame this covers 0.24 of the remaining way; the clamp stops a long frame
        // overshooting the goal.
        holder->transform().setLocalPosition(at + (goal - at) * clamp01(kHolderEase * dt));
    }
}

namespace {
const Registration<IronSights> registration("IronSights", [](TypeBuilder<IronSights>& t) {
    t.field("camera", &IronSights::camera)
        .field("gunHolder", &IronSights::gunHolder)
        .field("zoomSpeed", &IronSights::zoomSpeed)
        .field("hipPosition", &IronSights::hipPosition)
        .field("aimPosition", &IronSights::aimPosition)
        .field("walkStrafeRoll", &IronSights::walkStrafeRoll)
        .field("sprintStrafeRoll", &IronSights::sprintStrafeRoll)
        .field("holsterDrop", &IronSights::holsterDrop);
});
} // namespace

} // namespace eng
