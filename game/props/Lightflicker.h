#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/render/Light.h"

namespace eng {
class Light;
} // namespace eng

namespace sniper {

// Makes its light waver between two intensities along smooth noise. Each
// light reads its own row of the noise, so lights that start together still
// flicker differently.
class Lightflicker : public eng::Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    eng::ComponentRef<eng::Light> mylight;
    float randomintensity = 0.0f;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    // A light missing frame after frame is reported once, not sixty times a second.
    bool reportedMissing_ = false;
};

} // namespace sniper
