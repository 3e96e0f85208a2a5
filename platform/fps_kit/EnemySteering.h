#pragma once

#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/navigation/NavMeshAgent.h"

namespace eng {

// The kit's enemy move step: a character walks or runs over the navigation
// mesh towards a point and shows it with its animator's "Idle", "Walk" and
// "Run" parameters.
class EnemySteering {
public:
    // Faster than this shows as running.
    static constexpr float kRunFrom = 2.5f;

    // One step towards `position` at `speed`; near enough it stands.
    static void moveStep(NavMeshAgent* agent, Animator* anim, const Vec3& position, float speed,
                         float arriveDistance);
    // Brakes to a stand, with the idle pose unless another is shown.
    static void halt(NavMeshAgent* agent);
    // Turns the character about its up axis towards `point`, at most `degrees` this step.
    static void turnTowards(Transform& body, const Vec3& point, float degrees);
    // Sets one of the pose parameters true and the others false.
    static void show(Animator* anim, std::string_view pose);
};

} // namespace eng
