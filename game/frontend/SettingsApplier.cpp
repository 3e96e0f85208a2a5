#include "game/frontend/SettingsApplier.h"

#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioSystem.h"

namespace sniper {

void SettingsApplier::apply()
{
    const PlayerSettings settings(engine().settings());
    if (auto* audio = engine().subsystem<eng::AudioSystem>()) {
        audio->setVolume(settings.factor(Setting::MasterVolume));
        audio->setEffectsVolume(settings.factor(Setting::EffectsVolume));
    }
    engine().uiDrawList().renderScale = settings.factor(Setting::RenderScale);
}

namespace {
const eng::Registration<SettingsApplier> registration("SettingsApplier", [](eng::TypeBuilder<SettingsApplier>&) {});
} // namespace

} // namespace sniper
