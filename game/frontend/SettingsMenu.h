#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
}

namespace sniper {

// The settings screen, one definition for the main menu and the pause
// screen: `Open` shows `dialogue` in place of `coveredScreen` (the pause
// screen; none on the menu), `Close` puts that screen back. Where the scene
// has a touch layout editor, `EditLayout` swaps the screen for it; without
// one its button stays hidden.
class SettingsMenu : public eng::Component {
public:
    eng::ObjectRef dialogue;
    eng::ObjectRef coveredScreen;
    eng::ObjectRef layoutEditor;
    eng::ObjectRef layoutButton;
    eng::AudioClipRef buttonSound;

    void Open();
    void Close();
    void EditLayout();

protected:
    void onStarted() override;

private:
    void click();
    eng::ComponentRef<eng::AudioSource> audioSource_;
    bool covered_ = false;
};

} // namespace sniper
