/*
 * Watches a car on each physics step and puts it back on a street when it is lost. needsRecovery
 * keeps the tipped timer and decides; recover picks the place with nearestRoad and resets the
 * vehicle. The street map is rebuilt from the road objects for each question, so it follows their
 * present transforms. Without roads a car can still count as fallen or tipped, but there is
 * nowhere to put it and it is left as it is.
 */
#include "game/traffic/VehicleRecovery.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/traffic/StreetMap.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

// Up this close to the world's counts as on its wheels; less is on its side or roof.
constexpr float kUprightCosine = 0.5f;

// Measured from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float yawOf(const eng::Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

} // namespace

void VehicleRecovery::onStarted()
{
    vehicle_ = getComponent<eng::VehicleController>();
    if (!vehicle_) {
        reportFault("VehicleRecovery needs the VehicleController of its car; a lost car stays lost");
    }
    if (roads.empty()) {
        reportFault("VehicleRecovery has no roads to put a lost car back on");
    }
}

std::optional<VehicleRecovery::Place> VehicleRecovery::nearestRoad(const eng::Vec3& at, float heading) const
{
    const StreetMap map(roads);
    const std::optional<StreetMap::Spot> spot = map.nearest(at, endClearance);
    if (!spot) {
        return std::nullopt;
    }
    const eng::Vec3 facing{std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
    const eng::Vec3 along = map.streets()[spot->street].along;
    // A street has two ways along it; the sign of the dot product tells which lies within 90
    // degrees of the heading.
    return Place{spot->position, yawOf(glm::dot(facing, along) >= 0.0f ? along : -along)};
}

// The town: the box round every street, widened by the margin; the blocks
// between the streets are part of it.
bool VehicleRecovery::onDrivableGround(const eng::Vec3& at) const { return StreetMap(roads).contains(at, margin); }

void VehicleRecovery::onPhysicsStep()
{
    if (vehicle_ && needsRecovery(time().deltaTime)) {
        recover();
    }
}

bool VehicleRecovery::needsRecovery(float dt)
{
    const eng::Vec3 at = transform().position();
    // Must run before the tests below, which stop at the first that holds; a moment upright sets
    // the count back to 0.
    tippedFor_ = transform().up().y < kUprightCosine ? tippedFor_ + dt : 0.0f;
    return at.y < fallDepth || tippedFor_ >= flipSeconds || !onDrivableGround(at);
}

void VehicleRecovery::recover()
{
    const eng::Vec3 at = transform().position();
    const std::optional<Place> place = nearestRoad(at, yawOf(transform().forward()));
    if (!place) {
        return;
    }
    eng::Log::info(fmt::format("the car is put back on the road at ({:.0f}, {:.0f})", place->position.x,
                               place->position.z));
    // onPhysicsStep has checked vehicle_ before coming here.
    vehicle_->resetTo(place->position, place->yaw);
    tippedFor_ = 0.0f;
}

namespace {
const eng::Registration<VehicleRecovery> registration("VehicleRecovery", [](eng::TypeBuilder<VehicleRecovery>& t) {
    t.field("roads", &VehicleRecovery::roads)
        .field("flipSeconds", &VehicleRecovery::flipSeconds)
        .field("fallDepth", &VehicleRecovery::fallDepth)
        .field("margin", &VehicleRecovery::margin)
        .field("endClearance", &VehicleRecovery::endClearance);
});
} // namespace

} // namespace sniper
