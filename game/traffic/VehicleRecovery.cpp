#include "game/traffic/VehicleRecovery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

// Up this close to the world's counts as on its wheels; less is on its side or roof.
constexpr float kUprightCosine = 0.5f;

struct Street {
    eng::Vec3 middle{0.0f};
    eng::Vec3 along{0.0f, 0.0f, 1.0f}; // unit, level
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
};

Street streetOf(const eng::GameObject& road)
{
    const eng::Transform& t = road.transform();
    const eng::Vec3 scale = t.lossyScale();
    const bool alongZ = std::abs(scale.z) >= std::abs(scale.x);
    eng::Vec3 along = alongZ ? t.forward() : t.right();
    along.y = 0.0f;
    along = glm::length(along) > 0.0f ? glm::normalize(along) : eng::Vec3(0.0f, 0.0f, 1.0f);
    return {t.position(), along, std::abs(alongZ ? scale.z : scale.x) * 0.5f,
            std::abs(alongZ ? scale.x : scale.z) * 0.5f};
}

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
    std::optional<Place> best;
    float bestDistance = std::numeric_limits<float>::max();
    const eng::Vec3 facing{std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
    for (const eng::ObjectRef& road : roads) {
        if (!road) {
            continue;
        }
        const Street s = streetOf(*road);
        const float reach = std::max(0.0f, s.halfLength - endClearance);
        const float along = std::clamp(glm::dot(at - s.middle, s.along), -reach, reach);
        eng::Vec3 point = s.middle + s.along * along;
        point.y = s.middle.y;
        const float distance = glm::length(eng::Vec3(at.x - point.x, 0.0f, at.z - point.z));
        if (distance < bestDistance) {
            bestDistance = distance;
            const eng::Vec3 way = glm::dot(facing, s.along) >= 0.0f ? s.along : -s.along;
            best = Place{point, yawOf(way)};
        }
    }
    return best;
}

// The town: the box round every street, widened by the margin; the blocks
// between the streets are part of it.
bool VehicleRecovery::onDrivableGround(const eng::Vec3& at) const
{
    bool any = false;
    eng::Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const eng::ObjectRef& road : roads) {
        if (!road) {
            continue;
        }
        const Street s = streetOf(*road);
        const eng::Vec3 across{s.along.z, 0.0f, -s.along.x};
        for (const float a : {-s.halfLength, s.halfLength}) {
            for (const float b : {-s.halfWidth, s.halfWidth}) {
                const eng::Vec3 corner = s.middle + s.along * a + across * b;
                low = glm::min(low, eng::Vec2(corner.x, corner.z));
                high = glm::max(high, eng::Vec2(corner.x, corner.z));
                any = true;
            }
        }
    }
    return !any || (at.x >= low.x - margin && at.x <= high.x + margin && at.z >= low.y - margin &&
                    at.z <= high.y + margin);
}

void VehicleRecovery::onPhysicsStep()
{
    if (vehicle_ && needsRecovery(time().deltaTime)) {
        recover();
    }
}

bool VehicleRecovery::needsRecovery(float dt)
{
    const eng::Vec3 at = transform().position();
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
