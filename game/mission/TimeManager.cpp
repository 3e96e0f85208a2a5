#include "game/mission/TimeManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "game/state/Constants.h"
#include "game/weapons/BulletMover.h"
#include "game/state/EventManager.h"
#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

std::optional<float> TimeManager::missionTime(std::int32_t level)
{
    static constexpr std::array<float, 10> table{20, 40, 25, 60, 20, 20, 30, 45, 20, 30};
    if (level < 1 || level > static_cast<std::int32_t>(table.size())) {
        return std::nullopt;
    }
    return table[static_cast<std::size_t>(level - 1)];
}

std::string TimeManager::timeLine(std::int32_t minutes, std::int32_t seconds)
{
    return fmt::format("{}:{}{}", minutes, seconds, seconds != 0 ? " min." : "0 min.");
}

void TimeManager::onStarted()
{
    if (const auto limit = missionTime(Constants::level)) {
        levelTime = *limit;
    }
    timer = levelTime;
    splitTime(levelTime);
    if (eng::Text* line = timeTextObjectiveDialogue.get()) {
        line->text = timeLine(minutes, seconds);
    } else {
        reportFault("timeTextObjectiveDialogue is not set");
    }
    Constants::GameFailed = false;
    Constants::timeUp = false;
    Constants::GameCompleted = false;
    Constants::headShotDetect = false;
}

bool TimeManager::decided()
{
    return Constants::GameFailed || Constants::timeUp || Constants::GameCompleted || Constants::headShotDetect;
}

void TimeManager::onFrame()
{
    // A hunt's bullet camera is a moment the player watches, not one they
    // play: it costs no time off the clock.
    if (!decided() && BulletMover::inScene() == 0) {
        timer -= time().deltaTime;
        splitTime(timer);
    }
    // Less than a whole second left reads 0 : 0, and that is the end.
    if (!Constants::timeUp && minutes == 0 && seconds == 0) {
        Constants::timeUp = true;
        EventManager::GameFailed.raise();
    }
    if (eng::Text* clock = timerText.get()) {
        clock->text = fmt::format("{} : {}", minutes, seconds);
    }
}

// Whole seconds, cut towards zero; what is left after the time-out reads
// 0 : 0, and the cut never leaves an int's range.
void TimeManager::splitTime(float left)
{
    constexpr float kMost = 1.0e9f;
    const float cut = left > 0.0f ? std::min(std::trunc(left), kMost) : 0.0f;
    const auto whole = static_cast<std::int32_t>(cut);
    minutes = whole / 60;
    seconds = whole % 60;
}

namespace {
const eng::Registration<TimeManager> registration("TimeManager", [](eng::TypeBuilder<TimeManager>& t) {
    t.field("levelTime", &TimeManager::levelTime,
            [](float limit) {
                if (!(limit >= 0.0f && limit <= 1.0e9f)) {
                    throw eng::FieldError(fmt::format("levelTime must be from 0 to 1e9 seconds, found {}", limit));
                }
            })
        .field("timer", &TimeManager::timer)
        .field("minutes", &TimeManager::minutes)
        .field("seconds", &TimeManager::seconds)
        .field("timerText", &TimeManager::timerText)
        .field("timeTextObjectiveDialogue", &TimeManager::timeTextObjectiveDialogue);
});
} // namespace

} // namespace sniper
