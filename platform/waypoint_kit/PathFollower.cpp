/*
 * Moves an object along its waypoints with one decision a frame: if the current waypoint is near
 * enough on the ground plane the index moves on, otherwise the object takes a step, through its
 * agent if it has one and by its own transform if not. Calling stop and running out of waypoints
 * without a loop each set a flag that is not cleared again, so both are final. headed_ tells
 * whether the agent has already been sent to the current waypoint.
 */
#include "platform/waypoint_kit/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"

namespace eng {

namespace {
// Degrees per second a follower without an agent turns towards its way.
constexpr float kTurnRate = 240.0f;

// Height is left out, so a waypoint above or below the walker can still be reached.
float flatDistance(const Vec3& a, const Vec3& b)
{
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}
} // namespace

void PathFollower::onStarted() { agent_ = getComponent<NavMeshAgent>(); }

void PathFollower::stop()
{
    stopped_ = true;
    if (agent_) {
        agent_->stop();
    }
}

void PathFollower::setSpeed(float metresPerSecond)
{
    // A negative speed, or one that is not a number, becomes 0.
    speed = metresPerSecond > 0.0f ? metresPerSecond : 0.0f;
    if (agent_) {
        agent_->speed = speed;
    }
}

bool PathFollower::walking() const { return !stopped_ && !finished_ && speed > 0.0f && target(); }

const GameObject* PathFollower::target() const
{
    return index_ < waypoints.size() ? waypoints[index_].get() : nullptr;
}

bool PathFollower::reached(const Vec3& at) const
{
    return flatDistance(transform().position(), at) <= arriveDistance;
}

void PathFollower::advance()
{
    // The agent still has the old waypoint as its goal; clearing this makes the next stepOnMesh
    // send the new one.
    headed_ = false;
    if (index_ + 1 < waypoints.size()) {
        ++index_;
    } else if (loop) {
        index_ = 0;
    } else {
        finished_ = true;
        if (agent_) {
            agent_->stop();
        }
    }
}

void PathFollower::onFrame()
{
    if (stopped_ || finished_) {
        return;
    }
    const GameObject* goal = target();
    if (!goal) {
        return; // no waypoints: the character stands
    }
    const Vec3 at = goal->transform().position();
    if (reached(at)) {
        advance();
        return;
    }
    if (agent_) {
        stepOnMesh(at);
    } else {
        stepStraight(at);
    }
}

void PathFollower::stepOnMesh(const Vec3& at)
{
    NavMeshAgent* agent = agent_.get();
    agent->speed = speed;
    if (!headed_ || agent->isStopped()) {
        agent->resume();
        // A refused destination leaves headed_ false, so the request is repeated next frame.
        headed_ = agent->setDestination(at);
    }
}

void PathFollower::stepStraight(const Vec3& at)
{
    if (speed <= 0.0f) {
        return;
    }
    Transform& body = transform();
    Vec3 way = at - body.position();
    way.y = 0.0f;
    const float left = std::sqrt(way.x * way.x + way.z * way.z);
    // Capped at the distance left, so a long frame lands on the waypoint instead of beyond it.
    const float step = std::min(left, speed * time().deltaTime);
    if (left <= 0.0f) {
        return;
    }
    const Vec3 dir = way / left;
    body.setPosition(body.position() + dir * step);
    const Quat facing = lookRotation(dir);
    // This is a share of the angle still to turn, not an angle: a frame of 1/60 s gives 4 / 180,
    // about 0.022, so an about-face begins with 4 degrees and a quarter turn with 2, each slowing
    // as it closes.
    const float t = std::min(1.0f, kTurnRate * time().deltaTime / 180.0f);
    body.setRotation(slerpClamped(body.rotation(), facing, t));
}

namespace {
const Registration<PathFollower> registration("PathFollower", [](TypeBuilder<PathFollower>& t) {
    t.field("waypoints", &PathFollower::waypoints)
        .field("loop", &PathFollower::loop)
        .field("speed", &PathFollower::speed)
        .field("arriveDistance", &PathFollower::arriveDistance)
        .method("Stop", &PathFollower::stop)
        .method("SetSpeed", &PathFollower::setSpeed);
});
} // namespace

} // namespace eng
