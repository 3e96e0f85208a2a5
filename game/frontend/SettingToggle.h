#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Text;
} // namespace eng

namespace sniper {

// A row of the settings screen that picks one of a few choices (on or off,
// hold or tap): each `Toggle` stores the next choice at once, and `label`
// shows the name of the one stored, from `choices` in the order of their values.
class SettingToggle : public eng::Component {
public:
    std::string key;
    std::vector<std::string> choices;
    eng::ComponentRef<eng::Text> label;

    // Bound to the row's button.
    void Toggle();

protected:
    void onEnabled() override { showChoice(); }
    // The frame-time display's F3 changes a setting while its row is on show.
    void onFrame() override { showChoice(); }

private:
    void showChoice();
};

} // namespace sniper
