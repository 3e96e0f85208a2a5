/*
 * Opens the scene named in the scene data when a control calls Open, with an optional click first.
 * The audio source is looked up once at the start and kept for that click.
 */
#include "game/frontend/SceneLink.h"

#include "game/frontend/FrontendSupport.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

void SceneLink::onStarted() { audioSource_ = getComponent<eng::AudioSource>(); }

void SceneLink::Open()
{
    // Checked before the click, so a link with no scene name makes no sound and loads nothing, and
    // leaves a fault report instead.
    if (sceneName.empty()) {
        reportFault("sceneName is not set");
        return;
    }
    // A link without a sound is valid and opens silently.
    if (buttonSound) {
        playClick(*this, audioSource_, buttonSound);
    }
    engine().loadScene(sceneName);
}

namespace {
const eng::Registration<SceneLink> registration("SceneLink", [](eng::TypeBuilder<SceneLink>& t) {
    t.field("sceneName", &SceneLink::sceneName).field("buttonSound", &SceneLink::buttonSound).method("Open", &SceneLink::Open);
});
} // namespace

} // namespace sniper
