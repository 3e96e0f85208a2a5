/*
 * Registers the agent's tunable fields and methods, and passes its commands on to the navigation
 * system, which as a friend keeps the private path state. Each command first asks `system()` for
 * that system and has its own answer when there is none: an error, a stored flag, or nothing.
 */
#include "platform/engine/navigation/NavMeshAgent.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/navigation/Navigation.h"

namespace eng {

namespace {

const Registration<NavMeshAgent> registration("NavMeshAgent", [](TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("turnToTravel", &NavMeshAgent::turnToTravel)
        .field("slipSpeed", &NavMeshAgent::slipSpeed);
    t.method("stop", &NavMeshAgent::stop).method("resume", &NavMeshAgent::resume);
    t.method("resetPath", &NavMeshAgent::resetPath);
});

} // namespace

// Matches the `extern template` in the header: other files rely on this single instantiation when
// linking.
template class SubsystemMember<NavMeshAgent, Navigation>;

bool NavMeshAgent::setDestination(const Vec3& target)
{
    Navigation* nav = system();
    if (!nav) {
        Log::error(fmt::format("'{}': NavMeshAgent has no navigation system to walk with", gameObject().path()));
        return false;
    }
    return nav->setDestination(*this, target);
}

void NavMeshAgent::setStopped(bool stopped)
{
    if (Navigation* nav = system()) {
        nav->setStopped(*this, stopped);
    } else {
        // Without a system the flag is still kept, so `isStopped` answers correctly.
        stopped_ = stopped;
    }
}

bool NavMeshAgent::warp(const Vec3& position)
{
    Navigation* nav = system();
    // Without a system this returns false silently, whereas `setDestination` also logs an error.
    return nav && nav->warp(*this, position);
}

void NavMeshAgent::resetPath()
{
    if (Navigation* nav = system()) {
        nav->resetPath(*this);
    }
}

} // namespace eng
