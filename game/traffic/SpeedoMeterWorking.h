#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehicle_physics.h"

namespace sniper {

// On the vehicle: shows the speed of its rigid body in km/h, as a number and
// as a needle turned clockwise one degree per km/h. While the car is in
// reverse, `gearText` (optional) shows "R"; the needle still shows the speed.
class SpeedoMeterWorking : public eng::Component {
public:
    eng::ObjectRef needleSprite;
    float kph = 0.0f;
    eng::ComponentRef<eng::Text> speedText;
    std::int32_t speed = 0;
    eng::ComponentRef<eng::Text> gearText;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    eng::Rigidbody* body_ = nullptr;
    eng::VehicleController* vehicle_ = nullptr;
};

} // namespace sniper
