/*
 * Fires a single ray along a randomly scattered aim direction and can show its flight as a
 * stretched, short-lived object. The tracer call is separate, so a caller can hand it the two ends
 * of the fired result.
 */
#include "platform/fps_kit/SingleShot.h"

#include <cmath>

#include "platform/engine/core/Random.h"

namespace eng {

namespace {
// A direction thrown off `direction` by up to `degrees`, uniformly over the cone's face.
Vec3 scatter(const Vec3& direction, float degrees)
{
    if (degrees <= 0.0f) {
        return direction;
    }
    // Near the vertical the cross product with up shrinks towards zero and cannot be normalised,
    // so a fixed side axis is used there.
    const Vec3 side = std::abs(direction.y) < 0.99f ? glm::normalize(glm::cross(kUp, direction)) : kRight;
    const Vec3 up = glm::cross(direction, side);
    // The disc stands one unit ahead, so its radius is the tangent of the angle: 5 degrees gives
    // about 0.087.
    const Vec2 disc = Random::insideUnitCircle() * std::tan(glm::radians(degrees));
    return glm::normalize(direction + side * disc.x + up * disc.y);
}
} // namespace

SingleShot::Result SingleShot::fire(const PhysicsWorld& world, const Vec3& from, const Vec3& aimPoint,
                                    float spreadDegrees, float range, LayerMask layers)
{
    Result shot;
    shot.from = from;
    const Vec3 toAim = aimPoint - from;
    const float length = glm::length(toAim);
    // An aim point on the muzzle gives no direction to normalise, so no ray is cast.
    if (length <= 0.0f) {
        shot.to = from;
        return shot;
    }
    const Vec3 direction = scatter(toAim / length, spreadDegrees);
    shot.hit = world.raycast(from, direction, range, layers);
    shot.to = shot.hit ? shot.hit->point : from + direction * range;
    return shot;
}

void SingleShot::showTracer(Scene& scene, const TemplateRef& tracer, const Vec3& from, const Vec3& to, float life)
{
    const Vec3 span = to - from;
    const float length = glm::length(span);
    if (tracer.empty() || length <= 0.0f) {
        return;
    }
    GameObject* streak = scene.instantiate(tracer, from + span * 0.5f, lookRotation(span / length));
    if (!streak) {
        return;
    }
    // The streak sits at the midpoint, so a centred template one unit long in Z reaches both ends.
    Vec3 scale = streak->transform().localScale();
    scale.z = length;
    streak->transform().setLocalScale(scale);
    scene.destroy(*streak, life);
}

} // namespace eng
