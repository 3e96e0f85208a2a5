/*
 * Steers a character through its navigation agent and mirrors the movement in its animator's pose
 * parameters. No state is kept here: each step decides from the agent's own position, path and
 * destination. Null agents and animators are skipped.
 */
#include "platform/fps_kit/EnemySteering.h"

#include <array>
#include <cmath>

namespace eng {

namespace {
constexpr std::array<std::string_view, 5> kPoses{"Idle", "Walk", "Run", "Aim", "Fire"};

float flatDistance(const Vec3& a, const Vec3& b)
{
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}
} // namespace

void EnemySteering::show(Animator* anim, std::string_view pose)
{
    if (!anim) {
        return;
    }
    for (const std::string_view p : kPoses) {
        // Poses the animator lacks are skipped; a name outside the list clears the rest.
        if (anim->hasParameter(p)) {
            anim->setBool(p, p == pose);
        }
    }
}

void EnemySteering::moveStep(NavMeshAgent* agent, Animator* anim, const Vec3& position, float speed,
                             float arriveDistance)
{
    if (!agent) {
        return;
    }
    // Height is ignored, so a goal straight above counts as reached.
    if (flatDistance(agent->transform().position(), position) <= arriveDistance) {
        halt(agent);
        show(anim, "Idle");
        return;
    }
    agent->speed = speed;
    agent->resume();
    // A new destination only when the goal moved: each one plans a path.
    if (!agent->hasPath() || flatDistance(agent->destination(), position) > arriveDistance) {
        agent->setDestination(position);
    }
    show(anim, speed >= kRunFrom ? "Run" : "Walk");
}

void EnemySteering::halt(NavMeshAgent* agent)
{
    if (agent) {
        agent->stop();
    }
}

void EnemySteering::turnTowards(Transform& body, const Vec3& point, float degrees)
{
    Vec3 way = point - body.position();
    way.y = 0.0f;
    // Closer than 0.001 units sideways there is no usable direction to normalize, so the rotation
    // stays.
    if (way.x * way.x + way.z * way.z < 1e-6f) {
        return;
    }
    const Quat facing = lookRotation(glm::normalize(way));
    const float apart = glm::degrees(glm::angle(glm::normalize(glm::inverse(body.rotation()) * facing)));
    // With 90 degrees to turn and a limit of 30, t is 1/3; within the limit it is 1.
    const float t = apart <= degrees || apart <= 0.0f ? 1.0f : degrees / apart;
    body.setRotation(slerpClamped(body.rotation(), facing, t));
}

} // namespace eng
