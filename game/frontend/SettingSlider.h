#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Slider;
class Text;
} // namespace eng

namespace sniper {

// A row of the settings screen that sets a number: its `slider` takes the setting's range and stored value whenever the row comes on
// screen, and each move of it is stored at once and shown in `valueText`
// with `unit` after the number.
class SettingSlider : public eng::Component {
public:
    std::string key;
    std::string unit;
    eng::ComponentRef<eng::Slider> slider;
    eng::ComponentRef<eng::Text> valueText;

    // Bound to the slider's onValueChanged.
    void Changed(float value);

protected:
    void onEnabled() override;

private:
    void showValue(int value);
    bool refreshing_ = false;
};

} // namespace sniper
