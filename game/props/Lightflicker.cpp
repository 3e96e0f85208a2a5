/*
 * Sets the light's intensity each frame from two-dimensional noise: a random coordinate fixed at
 * the start picks the row, and the running time moves along it.
 */
#include "game/props/Lightflicker.h"

#include "platform/engine/core/Noise.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Light.h"

namespace sniper {

namespace {

const eng::Registration<Lightflicker> registration("Lightflicker", [](eng::TypeBuilder<Lightflicker>& t) {
    t.field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
});

} // namespace

void Lightflicker::onStarted() { randomintensity = eng::Random::range(0.0f, 6.0f); }

void Lightflicker::onFrame()
{
    // Fetched every frame, so a light added later starts to flicker too.
    mylight = getComponent<eng::Light>();
    if (!mylight) {
        if (!reportedMissing_) {
            reportFault("there is no Light on the object to flicker");
            reportedMissing_ = true;
        }
        return;
    }
    // Cleared once a light is found, so losing it again is reported again.
    reportedMissing_ = false;
    const float n = eng::perlinNoise(randomintensity, static_cast<float>(time().time));
    // With the default limits, noise of 0.5 gives 0.5 + (2.5 - 0.5) * 0.5 = 1.5.
    mylight->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * n;
}

} // namespace sniper
