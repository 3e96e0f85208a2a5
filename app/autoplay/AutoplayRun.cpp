/*
 * Plays a loaded scene without a player, one driver step after another, and prints a single line
 * of JSON about it. Each pass first looks for a results screen, then lets the briefing, the
 * driving bot or the sniper bot use the one shared hand, then steps the driver and shows the new
 * state to the report. Input is thus given before the frame that reads it. Nothing but the
 * briefing's control is touched until that has been tapped.
 */
#include "app/autoplay/AutoplayRun.h"

#include <array>

#include "app/FrameDriver.h"
#include "app/autoplay/BotHand.h"
#include "app/autoplay/DrivingBot.h"
#include "app/autoplay/RunReport.h"
#include "app/autoplay/SniperBot.h"
#include "game/mission/DrivingMission.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/ui/UiSystem.h"

namespace app {

namespace {

// Longer than any mission's clock and its results screens.
constexpr long kLongestRun = 60L * 60L * 6L;

// The briefings' controls that start play, the mission's and the drive's.
constexpr std::array<const char*, 2> kBriefingControls{"OKButton", "OkButton"};
// The screens a mission or a drive ends on, and what each says of it.
struct ResultScreen {
    const char* name;
    const char* result;
};
constexpr std::array<ResultScreen, 5> kResultScreens{{
    {"CompletedDialogue", "completed"},
    {"FailedDialogue", "failed"},
    {"TimeUpDialogue", "timeUp"},
    {"LevelComplete", "completed"},
    {"LevelFailed", "failed"},
}};

// The pointer leads into the constant table, so it stays valid after the scene is gone.
const ResultScreen* resultOnShow(eng::Engine& engine)
{
    if (!engine.hasScene()) {
        return nullptr;
    }
    for (const ResultScreen& screen : kResultScreens) {
        // A results screen can be in the scene but hidden, by itself or by a parent, so being
        // found is not enough.
        if (const eng::GameObject* shown = engine.scene().find(screen.name); shown && shown->activeInHierarchy()) {
            return &screen;
        }
    }
    return nullptr;
}

// Gives a name only while game time is stopped, so a control of the same name met during play is
// not taken for a briefing's.
const char* briefingControl(eng::Engine& engine)
{
    auto* ui = engine.subsystem<eng::UiSystem>();
    if (!ui || !engine.hasScene() || engine.time().timeScale > 0.0f) {
        return nullptr;
    }
    for (const char* name : kBriefingControls) {
        if (ui->findControl(engine.scene(), name)) {
            return name;
        }
    }
    return nullptr;
}

// Without a window the size comes from the UI draw list, so the sniper bot has a picture to
// measure in when headless.
eng::Vec2 pictureSize(FrameDriver& driver)
{
    if (const eng::SdlWindow* window = driver.window()) {
        return window->size();
    }
    const auto& list = driver.engine().uiDrawList();
    return eng::Vec2(static_cast<float>(list.windowWidth), static_cast<float>(list.windowHeight));
}

} // namespace

AutoplayRun::AutoplayRun(FrameDriver& driver, HandProfile profile, std::uint32_t seed, std::FILE* out)
    : driver_(driver), profile_(std::move(profile)), seed_(seed), out_(out)
{
}

int AutoplayRun::run(std::optional<long> frameLimit)
{
    eng::Engine& engine = driver_.engine();
    BotHand hand(driver_, profile_);
    SniperBot sniper(hand, seed_);
    DrivingBot driver(hand);
    RunReport report(profile_.name, seed_);
    // The default is 60 * 60 * 6 = 21600 passes, six minutes at 60 frames a second.
    const long limit = frameLimit.value_or(kLongestRun);
    double briefingSince = -1.0;
    bool drivingBegan = false;
    // Play starts with the briefing's control: what comes before it is not the player's.
    bool briefed = false;
    const ResultScreen* result = nullptr;
    for (long frame = 0; frame < limit; ++frame) {
        if ((result = resultOnShow(engine))) {
            break;
        }
        const auto* drive = engine.hasScene() ? engine.scene().findComponent<sniper::DrivingMission>() : nullptr;
        if (drive && !drivingBegan && drive->phase() == sniper::DrivingMission::Phase::ToPickUp) {
            drivingBegan = true;
            report.drivingBegan(engine.settings().getInt("levelno"), drive->timeLeft());
        }
        // Unscaled time, because a briefing is on show while the time scale is zero and scaled
        // time would not move.
        const double now = engine.time().unscaledTime;
        if (const char* ok = briefingControl(engine)) {
            // The briefing is read before its control is pressed.
            briefingSince = briefingSince < 0.0 ? now : briefingSince;
            if (now - briefingSince >= FairPlay::kReadingSeconds) {
                // tap() steps the driver itself between touch and lift, so this pass runs two
                // frames, and the report observes after the second.
                hand.tap(ok);
                // Cleared so that a later briefing gets its own full reading time.
                briefingSince = -1.0;
                briefed = true;
            }
        } else if (!briefed) {
            hand.letGo();
        } else if (drive) {
            driver.act(engine, FrameDriver::kFixedFrame);
        } else {
            sniper.act(engine, pictureSize(driver_), FrameDriver::kFixedFrame);
        }
        if (!driver_.step()) {
            break;
        }
        report.observe(engine);
    }
    hand.letGo();
    std::fprintf(out_, "%s\n", report.sheet(engine, result ? result->result : "none").dump().c_str());
    std::fflush(out_);
    return result ? 0 : 1;
}

} // namespace app
