#pragma once

#include "platform/engine/Component.h"

namespace eng {

// The ears of the scene, usually on the main camera. Only one listener is
// heard: the one enabled last. With none enabled every sound goes on playing,
// unheard.
class AudioListener : public Component {
protected:
    void onEnabled() override;
    void onDisabled() override;
    void onRemoved() override;
};

} // namespace eng
