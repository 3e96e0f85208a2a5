/*
 * Holds and releases the driving scene by time scale, dialogue and audio listener together. The
 * paused_ flag records that this component did the holding, so Resume and onDisabled undo only its
 * own pause. Retry and Home restore the time scale themselves and leave the sound to onDisabled.
 */
#include "game/mission/DrivingPause.h"

#include "game/frontend/FrontendSupport.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"

namespace sniper {

void DrivingPause::Pause()
{
    // A time scale of 0 means something else has stopped the game; pausing on top would let Resume
    // start it under that screen.
    if (paused_ || time().timeScale == 0.0f) {
        return;
    }
    paused_ = true;
    setActiveChecked(*this, dialogue, true, "dialogue");
    setSound(false);
    engine().setTimeScale(0.0f);
}

void DrivingPause::Resume()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    setActiveChecked(*this, dialogue, false, "dialogue");
    setSound(true);
    engine().setTimeScale(1.0f);
}

void DrivingPause::Retry()
{
    engine().setTimeScale(1.0f);
    engine().loadScene(engine().activeSceneName());
}

void DrivingPause::Home()
{
    engine().setTimeScale(1.0f);
    engine().loadScene("MainMenu");
}

// A scene load while paused must not leave the next scene silent.
void DrivingPause::onDisabled()
{
    if (paused_) {
        setSound(true);
        paused_ = false;
    }
}

void DrivingPause::setSound(bool on)
{
    // The listener is looked up by object name on each call; without that camera or its listener,
    // the sound is left as it is.
    eng::GameObject* camera = scene().find("Main Camera");
    if (auto* listener = camera ? camera->getComponent<eng::AudioListener>() : nullptr) {
        listener->setEnabled(on);
    }
}

namespace {
const eng::Registration<DrivingPause> registration("DrivingPause", [](eng::TypeBuilder<DrivingPause>& t) {
    t.field("dialogue", &DrivingPause::dialogue)
        .method("Pause", &DrivingPause::Pause)
        .method("Resume", &DrivingPause::Resume)
        .method("Retry", &DrivingPause::Retry)
        .method("Home", &DrivingPause::Home);
});
} // namespace

} // namespace sniper
