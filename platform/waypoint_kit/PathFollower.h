#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/navigation/NavMeshAgent.h"

namespace eng {

// Walks its object from waypoint to waypoint at the travel speed. With a
// NavMeshAgent on the object it steers the agent over the navigation mesh;
// without one it moves the object straight there, turning it to face the way
// it walks. At the last waypoint it goes round again when `loop` is set and
// stands there otherwise.
class PathFollower : public Component {
public:
    std::vector<ObjectRef> waypoints;
    bool loop = true;
    // Metres per second; 0 halts the follower where it stands.
    float speed = 1.4f;
    // A waypoint this near counts as reached.
    float arriveDistance = 0.4f;

    // For good: the follower brakes and never walks again.
    void stop();
    bool stopped() const { return stopped_; }
    // The travel speed; 0 halts and a later speed walks on along the path.
    void setSpeed(float metresPerSecond);
    float travelSpeed() const { return speed; }
    // True while it is under way to a waypoint.
    bool walking() const;
    std::size_t currentWaypoint() const { return index_; }

protected:
    void onStarted() override;
    void onFrame() override;

private:
    const GameObject* target() const;
    bool reached(const Vec3& at) const;
    void advance();
    void stepStraight(const Vec3& at);
    void stepOnMesh(const Vec3& at);

    ComponentRef<NavMeshAgent> agent_;
    std::size_t index_ = 0;
    bool stopped_ = false;
    bool finished_ = false;
    bool headed_ = false;
};

} // namespace eng
