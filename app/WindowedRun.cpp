#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/engine/render/DesktopWindow.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// While paused, look for the focus coming back now and then without spinning.
constexpr auto kPausedPoll = std::chrono::milliseconds(50);
constexpr float kFirstFrame = 1.0f / 60.0f;
// Without vertical sync a frame waits out the rest of a 60th of a second:
// more frames than the display shows only burn the battery.
constexpr auto kPacedFrame = std::chrono::microseconds(16667);

// "sniper-screenshot-1.png", "-2", ...: the first name not yet taken.
std::filesystem::path nextScreenshotName()
{
    for (int n = 1;; ++n) {
        std::filesystem::path file = fmt::format("sniper-screenshot-{}.png", n);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            return file;
        }
    }
}

} // namespace

void runWindowed(eng::Engine& engine, eng::DesktopWindow& window, const Options& options)
{
    const auto start = Clock::now();
    auto last = start;
    bool resumed = true; // the first frame, or the first after a pause, has no real length
    const bool paced = !window.vsynced();
    auto nextFrame = start;
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        const auto now = Clock::now();
        const float delta = resumed ? kFirstFrame : std::chrono::duration<float>(now - last).count();
        last = now;
        resumed = false;
        if (!window.pumpEvents(engine.input(), delta)) {
            break;
        }
        if ((options.frames && frame >= *options.frames) ||
            (options.seconds && std::chrono::duration<double>(now - start).count() >= *options.seconds)) {
            break;
        }
        if (!window.focused()) {
            std::this_thread::sleep_for(kPausedPoll);
            resumed = true;
            --frame;
            continue;
        }
        const bool screenshot = engine.input().keyDown("f12");
        if (screenshot) {
            window.keepNextFrame();
        }
        engine.frame(delta);
        window.present();
        if (screenshot) {
            window.saveScreenshot(nextScreenshotName());
        }
        if (paced) {
            // Deadlines a 60th apart, so a slow frame is not followed by a long wait.
            nextFrame = std::max(nextFrame + kPacedFrame, Clock::now() - kPacedFrame);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    if (!options.screenshot.empty()) {
        window.saveScreenshot(options.screenshot);
    }
}

} // namespace app
