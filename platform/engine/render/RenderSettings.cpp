/*
 * A Registration object built during static initialisation ties the name RenderSettings to the
 * class and gives each of its sky, ambient and fog fields a name of its own.
 */
#include "platform/engine/render/RenderSettings.h"

#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<RenderSettings> registration("RenderSettings", [](TypeBuilder<RenderSettings>& t) {
    t.field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("ambient", &RenderSettings::ambient)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd);
});

} // namespace

} // namespace eng
