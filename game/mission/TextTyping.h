#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Routine.h"

namespace eng {
class Text;
}

namespace sniper {

// Types a text into a text widget one character at a time, after whatever
// the widget shows already. `count` is never reset, so a second text goes on
// at the character where the first one stopped.
class TextTyping : public eng::Component {
public:
    eng::ComponentRef<eng::Text> text;
    // Characters typed so far, over every text this component was given.
    std::int32_t count = 0;
    // The text being typed, one entry per character (a whole UTF-8 sequence).
    std::vector<std::string> line;
    // Seconds of game time between two characters.
    float textSpeed = 0.05f;
    // Counts real seconds instead: a line on a screen that holds the game at
    // time scale 0 (a briefing) would never type in game time.
    bool unscaledTime = false;

    // Stops the text being typed, if any, and types `s` from `count` on.
    void StartTyping(const std::string& s);

    // Characters of the text given last that are still to come.
    bool typing() const;
    // Shows the rest of the text at once, as if every wait had passed.
    void FinishTyping();

    static std::vector<std::string> characters(const std::string& s);

private:
    eng::Routine startType(std::vector<std::string> s);
};

} // namespace sniper
