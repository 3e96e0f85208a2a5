#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

// On the vehicle: shows the speed of its rigid body in km/h, as a number and
// as a needle turned clockwise one degree per km/h.
class SpeedoMeterWorking : public eng::Component {
public:
    eng::ObjectRef needleSprite;
    float kph = 0.0f;
    eng::ComponentRef<eng::Text> sppedText;
    std::int32_t speed = 0;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    eng::Rigidbody* body_ = nullptr;
};

} // namespace sniper
