#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// The mission screens' controls: each method raises one hub event.
class GameUIController : public eng::Component {
public:
    void HeadShotFire();
    void GamePaused();
    void GameFailed();
    // Raises GameFailed, not GameCompleted: the scenes bind this control
    // and players know its behaviour.
    void GameCompleted();
    void Resume();
    void Home();
    void Restart();
    void Next();
    void OK();
    void RateUs();
};

} // namespace sniper
