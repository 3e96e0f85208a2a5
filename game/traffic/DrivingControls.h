#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace sniper {

class VehicleStandardInput;

// Feeds the vehicle input's fields from what the player holds: the
// on-screen pedals and steering buttons (bound to the methods below), the
// keyboard ("Vertical": W/S or the arrows), a pad's triggers ("Throttle",
// "Brake"), the "Handbrake" button (Space, or the pad's B) and the "Reverse"
// button (Ctrl), which holds the reverse pedal down. On a phone the
// steering buttons write `steerInput` themselves; elsewhere they move the
// steering axis the vehicle input reads, as a stick would.
class DrivingControls : public eng::Component {
public:
    eng::ComponentRef<VehicleStandardInput> vehicleInput;
    // How fast a held steering button turns the wheel to full lock, per second.
    float steerRate = 4.0f;

    void SteerLeft(bool held) { left_ = held; }
    void SteerRight(bool held) { right_ = held; }
    void Accelerate(bool held) { accelerate_ = held; }
    void BrakeOrReverse(bool held) { brake_ = held; }
    void Handbrake(bool held) { handbrake_ = held; }

protected:
    void onStarted() override;
    void onFrame() override;
    void onDisabled() override;

private:
    void steer(float dt);

    bool left_ = false, right_ = false, accelerate_ = false, brake_ = false, handbrake_ = false;
    float buttonSteer_ = 0.0f;
    bool steeredByButtons_ = false;
};

} // namespace sniper
