#pragma once

#include <span>
#include <string_view>

#include "platform/engine/core/Math.h"

namespace eng {

// One part of a person's rig as a ragdoll body: the rig's object at `path`
// (below the character), its share of the weight, and the joint that holds it
// to the part at `parent`, at `anchor` in the part's own space, turning about
// or swinging around `axis`. The root part has no parent.
struct RagdollPart {
    enum class Joint { None, ConeTwist, Hinge };

    std::string_view path;
    std::string_view parent;
    float mass = 1.0f;
    Joint joint = Joint::None;
    Vec3 anchor{0.0f};
    Vec3 axis{1.0f, 0.0f, 0.0f};
    // A cone twist's swing and twist limits, or a hinge's lower and upper
    // angle (the third unused), in degrees.
    Vec3 limits{0.0f};

    // The shared human rig: hips, torso, head, arms and legs. Parts the rig of
    // a character lacks are left out, with the parts held to them.
    static std::span<const RagdollPart> human();
};

} // namespace eng
