#include "game/mission/TimeManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/mission/MissionRules.h"
#include "game/state/Constants.h"
#include "game/weapons/BulletMover.h"
#include "game/state/EventManager.h"
#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

std::string TimeManager::timeLine(std::int32_t minutes, std::int32_t seconds)
{
    // The suffix supplies the second zero of a full minute: 60 seconds give 1 and 0 and read "1:00
    // min.", while 40 give "0:40 min.".
    return fmt::format("{}:{}{}", minutes, seconds, seconds != 0 ? " min." : "0 min.");
}

void TimeManager::onStarted()
{
    Constants& state = Constants::of(*this);
    if (const MissionRules* rules = MissionRules::of(state.level)) {
        levelTime = rules->timeLimit;
    }
    timer = levelTime;
    splitTime(levelTime);
    if (eng::Text* line = timeTextObjectiveDialogue.get()) {
        line->text = timeLine(minutes, seconds);
    } else {
        reportFault("timeTextObjectiveDialogue is not set");
    }
    state.GameFailed = false;
    state.timeUp = false;
    state.GameCompleted = false;
    state.headShotDetect = false;
}

bool TimeManager::decided() const
{
    const Constants& state = Constants::of(*this);
    return state.GameFailed || state.timeUp || state.GameCompleted || state.headShotDetect;
}

void TimeManager::onFrame()
{
    Constants& state = Constants::of(*this);
    // A hunt's bullet camera is a moment the player watches, not one they
    // play: it costs no time off the clock.
    if (!decided() && BulletMover::inScene() == 0) {
        timer -= time().deltaTime;
        splitTime(timer);
    }
    // Less than a whole second left reads 0 : 0, and that is the end.
    if (!state.timeUp && minutes == 0 && seconds == 0) {
        state.timeUp = true;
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
    // NaN fails the comparison and becomes 0. The cap matters because converting a float beyond
    // the integer's range is undefined; 95.7 is cut to 95, which gives 1 minute and 35 seconds.
    const float cut = left > 0.0f ? std::min(std::trunc(left), kMost) : 0.0f;
    const auto whole = static_cast<std::int32_t>(cut);
    minutes = whole / 60;
    seconds = whole % 60;
}

namespace {
const eng::Registration<TimeManager> registration("TimeManager", [](eng::TypeBuilder<TimeManager>& t) {
    t.field("levelTime", &TimeManager::levelTime,
            [](float limit) {
                // The same upper bound as in splitTime, so an accepted limit is never cut short
                // there; NaN is refused as well.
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
