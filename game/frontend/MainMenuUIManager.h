#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
}

namespace sniper {

// The work behind the main menu's controls: the splash of the first visit,
// Play, More apps, Rate us and the confirmed exit. Its handlers are on the
// hub only while it is enabled.
class MainMenuUIManager : public eng::Component {
public:
    // The exit confirmation with Yes and No; may be left unset, but then
    // Exit and No have nothing to open or close.
    eng::ObjectRef _exitDialogue;
    // Covers the menu for the first three seconds of an app run.
    eng::ObjectRef splash;
    eng::AudioClipRef buttonSound;
    // The audio source on this object, found at start.
    eng::ComponentRef<eng::AudioSource> audioSource;

    static constexpr float kSplashSeconds = 3.0f;

    void Play();
    void MoreApps();
    void RateUs();
    void Yes();
    void No();
    void ExitNow();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;

private:
    eng::Routine waitforSplash();
    void click();
};

} // namespace sniper
