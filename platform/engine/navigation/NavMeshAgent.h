#pragma once

#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/core/Math.h"

namespace eng {

class NavMeshAgent;
class Navigation;
extern template class SubsystemMember<NavMeshAgent, Navigation>; // in NavMeshAgent.cpp

// Walks its object over the navigation mesh to a destination, in game time:
// it keeps to the mesh, steers round other agents, turns the object towards
// where it is going and writes the object's position. Moving the object by
// hand slides the agent along the mesh with it.
class NavMeshAgent : public SubsystemMember<NavMeshAgent, Navigation> {
public:
    float speed = 3.5f;          // metres per second at most; 0 halts
    float angularSpeed = 120.0f; // degrees per second the object turns at most
    float acceleration = 8.0f;   // metres per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;     // slow down so as to stand at the stopping distance
    // A body that must face where it goes: the object turns towards the way
    // the agent wants to go, and while it faces far off that way the agent
    // goes no faster than lets it drift sideways or backwards at `slipSpeed`.
    // Off, the agent walks its path whichever way the object faces.
    bool turnToTravel = false;
    float slipSpeed = 0.3f;      // metres per second

    // Heads for the point of the mesh nearest `target`. False, and nothing
    // changes, when the agent or the target is off the mesh.
    bool setDestination(const Vec3& target);
    Vec3 destination() const { return destination_; }

    // A stopped agent keeps its path and brakes to a stand; resume goes on along it.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }

    // Along the path, from the agent to its destination.
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }
    // True from a destination that was accepted until the agent stands there.
    bool hasPath() const { return hasPath_; }
    // A destination given before the scene's mesh existed waits for it.
    bool pathPending() const { return pending_; }
    bool isOnNavMesh() const { return slot_ >= 0; }

    // Puts the agent at the mesh point nearest `position` and drops its path.
    bool warp(const Vec3& position);
    void resetPath();

private:
    friend class Navigation;

    // Kept by the navigation system.
    int slot_ = -1;
    bool offMeshReported_ = false;
    bool stopped_ = false;
    bool hasPath_ = false;
    bool pending_ = false;
    Vec3 destination_{0.0f};
    Vec3 velocity_{0.0f};
    float remaining_ = 0.0f;
    Vec3 lastWritten_{0.0f};
};

} // namespace eng
