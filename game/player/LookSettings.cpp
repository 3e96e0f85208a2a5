/*
 * Copies the player's settings into the kit's aiming and mouse look once per frame. The sights are
 * fetched first because they serve twice: they receive the field of view, and their zoom state
 * decides which sensitivity the look gets.
 */
#include "game/player/LookSettings.h"

#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/fps_kit/IronSights.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace sniper {

void LookSettings::onFrame()
{
    const PlayerSettings settings(engine().settings());
    auto* sights = getComponent<eng::IronSights>();
    if (sights) {
        sights->setNormalFieldOfView(static_cast<float>(settings.get(Setting::FieldOfView)));
    }
    if (auto* look = gameObject().getComponentInChildren<eng::SmoothMouseLook>(true)) {
        // Without sights the test stops early and gives false, so the ordinary look sensitivity
        // applies.
        const bool zoomed = sights && sights->zoomOn();
        const float share = settings.factor(zoomed ? Setting::ScopedSensitivity : Setting::LookSensitivity);
        look->setPlayerSensitivity(share, settings.on(Setting::InvertLook));
    }
}

namespace {
const eng::Registration<LookSettings> registration("LookSettings", [](eng::TypeBuilder<LookSettings>&) {});
} // namespace

} // namespace sniper
