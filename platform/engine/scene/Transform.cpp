/*
 * Converts between an object's local values and world values by recursing up the parent chain: a
 * world read asks the parent, which asks its own, until an object without a parent returns its
 * local value. World setters go the other way, mapping the value into the parent's space and
 * storing only the local one. Moves and turns are built on those getters and setters, so no world
 * value is cached.
 */
#include "platform/engine/scene/Transform.h"

#include "platform/engine/scene/GameObject.h"

namespace eng {

Transform* Transform::parent() const
{
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& world)
{
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(const Quat& world)
{
    const Transform* p = parent();
    // From parent * local = world follows local = inverse(parent) * world; normalising keeps
    // rounding errors from piling up over many turns.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::transformPoint(const Vec3& local) const
{
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const
{
    const Vec3 scale = lossyScale();
    const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
    // A zero scale flattens its axis and has no inverse, so that axis gives 0 instead of infinity;
    // otherwise 6 under scale 2 gives 3.
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, scale.x), safeDivide(unrotated.y, scale.y),
            safeDivide(unrotated.z, scale.z)};
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const
{
    return glm::inverse(rotation()) * world;
}

void Transform::translate(const Vec3& offset, Space space)
{
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space)
{
    const Quat turn = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        localRotation_ = glm::normalize(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees)
{
    const Quat turn = angleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp)
{
    const Vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) > 1e-6f) {
        setRotation(lookRotation(dir, worldUp));
    }
}

} // namespace eng
