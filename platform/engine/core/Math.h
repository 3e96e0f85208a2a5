#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// Y up, Z forward, X right. Angles are degrees at every interface; Euler
// angles apply roll (z), then pitch (x), then yaw (y).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

Quat quatFromEuler(const Vec3& degrees);
// Angles in [0, 360), as an editor shows them.
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// The rotation whose forward is `forward` and whose up leans towards `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

float lerp(float a, float b, float t);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
// The smoothing the camera code relies on: critically damped spring.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// The same spring in three dimensions, with an optional speed limit (infinite: none).
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1.0e30f);
// Spherical interpolation whose factor is held to [0, 1]: a long frame or a
// low time scale never carries a rotation past its target.
Quat slerpClamped(const Quat& from, const Quat& to, float t);

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f}; // half the size on each axis
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // The point of the box nearest to `point`; the point itself when inside.
    Vec3 closestPoint(const Vec3& point) const;
    bool contains(const Vec3& point) const;
};

} // namespace eng
