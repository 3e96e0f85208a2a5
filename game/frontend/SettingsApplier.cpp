#include "game/frontend/SettingsApplier.h"

#include <algorithm>

#include "game/state/GameSubsystem.h"
#include "game/state/PlayerSettings.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void SettingsApplier::apply(bool frameOver)
{
    const PlayerSettings settings(engine().settings());
    if (auto* audio = engine().subsystem<eng::AudioSystem>()) {
        audio->setVolume(settings.factor(Setting::MasterVolume));
        audio->setEffectsVolume(settings.factor(Setting::EffectsVolume));
    }
    engine().uiDrawList().renderScale = renderScale(settings, frameOver);
}

// The player's scale is the highest; the dynamic scale, fed the real length
// of each frame, draws below it while the frames are slow.
float SettingsApplier::renderScale(const PlayerSettings& settings, bool frameOver)
{
    const float ceiling = settings.factor(Setting::RenderScale);
    if (!settings.on(Setting::DynamicScale)) {
        return ceiling;
    }
    eng::DynamicResolution& resolution = GameSubsystem::install(engine()).resolution();
    if (frameOver) {
        return resolution.next(time().unscaledDeltaTime, ceiling);
    }
    resolution.sceneLoaded();
    return std::min(resolution.scale(), ceiling);
}

namespace {
const eng::Registration<SettingsApplier> registration("SettingsApplier", [](eng::TypeBuilder<SettingsApplier>&) {});
} // namespace

} // namespace sniper
