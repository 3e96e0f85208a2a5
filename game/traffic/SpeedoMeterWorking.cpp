/*
 * Feeds a speed gauge from a rigid body: the components are looked up once at start, then each
 * frame the velocity becomes km/h, which sets the needle, the number and the gear letter. Without
 * a body each frame ends early and the gauge keeps its values.
 */
#include "game/traffic/SpeedoMeterWorking.h"

#include <glm/geometric.hpp>

#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {
constexpr float kKphPerMetrePerSecond = 3.6f;
}

void SpeedoMeterWorking::onStarted()
{
    body_ = getComponent<eng::Rigidbody>();
    vehicle_ = getComponent<eng::VehicleController>();
    if (!body_) {
        reportFault("SpeedoMeterWorking needs a Rigidbody on its object; the gauge stays at 0");
    }
}

void SpeedoMeterWorking::onFrame()
{
    if (!body_) {
        return;
    }
    // The length has no sign, so 10 m/s reads 36 forwards or backwards.
    kph = glm::length(body_->velocity()) * kKphPerMetrePerSecond;
    if (needleSprite) {
        needleSprite->transform().setLocalEulerAngles({0.0f, 0.0f, -kph});
    }
    speed = static_cast<std::int32_t>(kph);
    if (speedText) {
        speedText->text = std::to_string(speed);
    }
    if (gearText) {
        // Writes one 'R' or empties the text; without a VehicleController it stays empty.
        gearText->text.assign(vehicle_ && vehicle_->reversing() ? 1 : 0, 'R');
    }
}

namespace {
const eng::Registration<SpeedoMeterWorking> registration(
    "SpeedoMeterWorking", [](eng::TypeBuilder<SpeedoMeterWorking>& t) {
        t.field("needleSprite", &SpeedoMeterWorking::needleSprite)
            .field("kph", &SpeedoMeterWorking::kph)
            .field("sppedText", &SpeedoMeterWorking::speedText)
            .field("speed", &SpeedoMeterWorking::speed)
            .field("gearText", &SpeedoMeterWorking::gearText);
    });
} // namespace

} // namespace sniper
