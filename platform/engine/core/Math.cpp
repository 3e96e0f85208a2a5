/*
 * Converts rotations between Euler degrees, axes and quaternions, and moves numbers, angles and
 * vectors towards a target. The two Euler functions are a matched pair built on one rotation
 * order, so neither can change alone. The interpolation helpers hold their factor to 0..1 through
 * clamp01. Nothing is kept between calls: the smoothDamp functions leave their state in the
 * velocity the caller passes back each time.
 */
#include "platform/engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Quat quatFromEuler(const Vec3& degrees)
{
    // In a quaternion product the rightmost factor turns first, so this order is what
    // eulerFromQuat takes apart again.
    const Quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
    const Quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
    const Quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
    return yaw * pitch * roll;
}

namespace {

float wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270.
    if (d < 0) {
        d += 360.0f;
    }
    // fmod can land exactly on 360 after the addition for tiny negatives.
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

Vec3 eulerFromQuat(const Quat& qIn)
{
    const Quat q = glm::normalize(qIn);
    // Decomposition of R = Ry * Rx * Rz.
    const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    float pitch, yaw, roll;
    // Within about a degree of straight up or down, yaw and roll turn about the same axis and
    // cannot be told apart. The whole turn is then given to yaw, with roll at 0.
    if (std::abs(sinPitch) >= 0.9999f) {
        pitch = std::copysign(glm::half_pi<float>(), sinPitch);
        yaw = 2.0f * std::atan2(q.y, q.w);
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

// The axis may have any length except zero, as normalizing divides by it.
Quat angleAxis(float degrees, const Vec3& axis)
{
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn)
{
    const float len = glm::length(forwardIn);
    // A forward without length has no direction, so the result is the identity rotation (w comes
    // first).
    if (len < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 forward = forwardIn / len;
    Vec3 right = glm::cross(upIn, forward);
    // An up parallel to forward gives no right axis. World up stands in, unless forward itself is
    // nearly vertical, where world forward does.
    if (glm::length(right) < 1e-6f) {
        right = glm::cross(std::abs(forward.y) < 0.99f ? kUp : kForward, forward);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);
    return glm::normalize(glm::quat_cast(basis));
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Lands exactly on the target once it is within reach: 9 towards 10 by 3 gives 10, not 12.
float moveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

// From 350 to 10 the raw difference is -340, which becomes +20, the short way round.
float deltaAngle(float current, float target)
{
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e^-x that stays stable for long frames: x = 1 gives about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    // The speed limit caps how far the spring may pull in one go.
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange && length > 0.0f) {
        // Shortens the pull but keeps its direction: speed 2 and smooth time 0.5 allow 1 unit, so
        // a target 10 away is chased through a goal 1 away. The overshoot test below still uses
        // the real target.
        change *= maxChange / length;
    }
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = goal + (change + temp) * exp;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3(0.0f);
    }
    return output;
}

Quat slerpClamped(const Quat& from, const Quat& to, float t)
{
    // A factor that is not a number keeps the rotation where it is.
    const float factor = std::isfinite(t) ? clamp01(t) : 0.0f;
    return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), factor));
}

// Clamping each axis on its own gives the nearest point, since the box is axis-aligned.
Vec3 Bounds::closestPoint(const Vec3& point) const { return glm::clamp(point, min(), max()); }

bool Bounds::contains(const Vec3& point) const
{
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
}

} // namespace eng
