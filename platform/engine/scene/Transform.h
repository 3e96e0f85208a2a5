/*
 * Holds three local values and offers the same quantities in world space, where getters combine
 * them with the parent's and setters convert back to local. The inline members read or write the
 * local values directly or build on rotation(), so their cost grows with the depth of the parent
 * chain wherever a world value is involved.
 */
#pragma once

#include "platform/engine/core/Math.h"

namespace eng {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of one object, relative to its parent. World
// values are derived from the parent chain on every read, so a moved parent is
// seen at once by all children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    // Normalised on the way in, since a quaternion of another length would distort the vectors it
    // turns.
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation_ = quatFromEuler(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    // The axes use rotation alone, so scale changes neither their length nor their heading.
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Unlike transformPoint, this applies neither position nor scale, so a direction keeps its
    // length.
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const;

    void translate(const Vec3& offset, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

private:
    // A reference, so the owner must outlive this transform; parent() goes through it on each
    // call.
    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    // The identity rotation, in the order w, x, y, z.
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

} // namespace eng
