#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/vehicle_physics.h"

namespace sniper {

// On the player's vehicle: turns its input fields into the vehicle's
// steering, throttle, brake and handbrake demands every physics step. Off
// phones the steering comes from the `steerAxis` input axis; on phones from
// whoever writes `steerInput` (the on-screen controls).
class VehicleStandardInput : public eng::Component {
public:
    eng::ComponentRef<eng::VehicleController> target;
    // Forward and reverse on one control: a brake demand at a standstill drives backwards.
    bool continuousForwardAndReverse = true;
    std::string steerAxis = "Horizontal";
    // A key name as the input system gives them ("return", "r").
    std::string resetVehicleKey = "return";
    bool m_doReset = false;
    float steerInput = 0.0f;
    float forwardInput = 0.0f;
    float reverseInput = 0.0f;
    float handbrakeInput = 0.0f;

    struct Pedals {
        float throttle = 0.0f;
        float brake = 0.0f;
    };
    // What the forward and reverse demands mean at this signed forward speed.
    Pedals pedalsAt(float forwardSpeed, bool controlHeld) const;

protected:
    void onEnabled() override;
    void onFrame() override;
    void onPhysicsStep() override;
};

} // namespace sniper
