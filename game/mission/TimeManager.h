#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Text;
}

namespace sniper {

// The mission clock: sets the mission's time limit, shows it on the
// objective screen, counts it down on the HUD until the mission is decided,
// and fails the mission when it runs out.
class TimeManager : public eng::Component {
public:
    // The time limit in seconds; the level data's value stands for a mission
    // the table does not list.
    float levelTime = 0.0f;
    // Seconds left.
    float timer = 0.0f;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    // The HUD clock, "0 : 7".
    eng::ComponentRef<eng::Text> timerText;
    // The objective screen's time line, "0:20 min.".
    eng::ComponentRef<eng::Text> timeTextObjectiveDialogue;

    // "0:20 min.", "1:00 min.", "1:5 min.".
    static std::string timeLine(std::int32_t minutes, std::int32_t seconds);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void splitTime(float left);
    bool decided() const;
};

} // namespace sniper
