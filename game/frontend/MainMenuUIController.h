#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// The main menu's controls: each method raises one hub event.
class MainMenuUIController : public eng::Component {
public:
    void Play();
    void MoreApps();
    void RateUs();
    void Yes();
    void No();
    void Exitbtn();
};

} // namespace sniper
