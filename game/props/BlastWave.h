#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace eng {
class Collider;
} // namespace eng

namespace sniper {

// What the explosion and the breaking props share: the colliders a blast
// reaches, and the push it gives each one's rigid body.
class BlastWave {
public:
    static constexpr float kUpwardsModifier = 3.0f;

    // Every collider within `radius` of `centre`, trigger volumes included,
    // each once. Empty, with a fault line from `owner`, without physics.
    static std::vector<eng::Collider*> reach(const eng::Component& owner, const eng::Vec3& centre, float radius);

    // Pushes the rigid body on the collider's object, if it has one.
    static void push(eng::Collider& collider, float power, const eng::Vec3& centre, float radius);
    // Pushes every rigid body within `radius`, hurting nothing: a prop's burst.
    static void pushAll(const eng::Component& owner, float power, const eng::Vec3& centre, float radius);

    // A copy of `tmpl` for a breaking prop; a missing template is reported
    // by `owner` and nothing is made.
    static void spawn(const eng::Component& owner, const eng::TemplateRef& tmpl, const char* field,
                      const eng::Vec3& position, const eng::Quat& rotation);
};

} // namespace sniper
