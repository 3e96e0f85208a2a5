#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/vehicle_physics.h"

namespace sniper {

// On the player's car: a car that has fallen below the town, lain on its
// side or roof for `flipSeconds`, or left the drivable ground (the town: the
// box round its streets, widened by `margin`) is put back on the nearest street, facing
// along it the way nearer to where it was heading. Each street is a box
// whose longer side runs along it (its scale in x or z). Game time counts,
// so a paused drive does not recover.
class VehicleRecovery : public eng::Component {
public:
    std::vector<eng::ObjectRef> roads;
    float flipSeconds = 3.0f;
    float fallDepth = -3.0f;
    float margin = 10.0f;
    // Kept clear of a street's ends, where it meets the one across.
    float endClearance = 8.0f;

    struct Place {
        eng::Vec3 position{0.0f};
        float yaw = 0.0f;
    };
    // The nearest point of the streets' middle lines to `at`, facing along
    // the street the way nearer to `heading`; none without streets.
    std::optional<Place> nearestRoad(const eng::Vec3& at, float heading) const;
    bool onDrivableGround(const eng::Vec3& at) const;

protected:
    void onStarted() override;
    void onPhysicsStep() override;

private:
    bool needsRecovery(float dt);
    void recover();

    eng::VehicleController* vehicle_ = nullptr;
    float tippedFor_ = 0.0f;
};

} // namespace sniper
