#include "app/WindowedRun.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/FrameDriver.h"
#include "app/FramePacer.h"
#include "app/InputRecorder.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/backend/sdl/SdlWindow.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// While paused, look for the focus coming back now and then without spinning.
constexpr auto kPausedPoll = std::chrono::milliseconds(50);
constexpr float kFirstFrame = 1.0f / 60.0f;

// "sniper-screenshot-1.png", "-2", ...: the first name not yet taken.
std::filesystem::path nextFreeName(const std::filesystem::path& folder, const char* stem, const char* extension)
{
    for (int n = 1;; ++n) {
        std::filesystem::path file = folder / fmt::format("{}-{}.{}", stem, n, extension);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            return file;
        }
    }
}

// F9: the first press marks where the recording begins, the second saves it.
void toggleRecording(eng::Engine& engine, InputRecorder& recorder)
{
    if (!recorder.marked()) {
        recorder.markFrom();
        eng::Log::info("Recording input; F9 again saves the recording");
        return;
    }
    std::filesystem::path folder = engine.settings().file().parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::filesystem::path file = nextFreeName(folder, "sniper-recording", "replay");
    try {
        recorder.save(file);
        eng::Log::info("Recording saved to " + file.string());
    } catch (const std::exception& e) {
        eng::Log::error(e.what());
    }
}

} // namespace

bool runWindowed(FrameDriver& driver, const Options& options, const ReplayFile& start, InputRecorder* recorder)
{
    eng::Engine& engine = driver.engine();
    eng::SdlWindow& window = *driver.window();
    // Every windowed run is written down in memory, so that F9 can save a replayable run.
    std::unique_ptr<InputRecorder> own;
    if (!recorder) {
        own = std::make_unique<InputRecorder>(driver, start);
        recorder = own.get();
    }
    const auto begin = Clock::now();
    bool resumed = true; // the first frame, or the first after a pause, has no real length
    FramePacer pacer(begin, window.vsynced());
    driver.setSkipsStillFrames(true);
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        const auto now = Clock::now();
        const float length = pacer.frameLength(now);
        const float delta = resumed ? kFirstFrame : length;
        resumed = false;
        if (!driver.pump(delta)) {
            break;
        }
        if ((options.frames && frame >= *options.frames) ||
            (options.seconds && std::chrono::duration<double>(now - begin).count() >= *options.seconds)) {
            break;
        }
        if (!window.focused()) {
            std::this_thread::sleep_for(kPausedPoll);
            resumed = true;
            --frame;
            continue;
        }
        const bool screenshot = engine.input().keyDown("f12");
        const bool recordKey = engine.input().keyDown("f9");
        if (screenshot) {
            window.keepNextFrame();
            driver.redrawNext();
        }
        driver.frame(delta);
        if (screenshot) {
            window.saveScreenshot(nextFreeName(".", "sniper-screenshot", "png"));
        }
        if (recordKey) {
            toggleRecording(engine, *recorder);
        }
        std::this_thread::sleep_until(pacer.wakeAfter(Clock::now(), driver.drewLastFrame()));
    }
    return options.screenshot.empty() || window.saveScreenshot(options.screenshot);
}

} // namespace app
