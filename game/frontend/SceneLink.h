#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
}

namespace sniper {

// A control's way to another screen that no game rule opens, such as the
// weapon shop from the main menu: `Open` clicks and loads `sceneName`.
class SceneLink : public eng::Component {
public:
    std::string sceneName;
    eng::AudioClipRef buttonSound;

    void Open();

protected:
    void onStarted() override;

private:
    eng::ComponentRef<eng::AudioSource> audioSource_;
};

} // namespace sniper
