/*
 * Takes the windowed game through one frame per call: the pacer turns the clock into a frame
 * length, the driver pumps the window's events, then limits, focus and keys are checked and the
 * frame runs. The caller repeats step() until it returns Over, and finish() comes last. F9 works
 * on a recorder that is there from construction, the caller's or one made here. Driver and options
 * are held by reference and must outlive the run.
 */
#include "app/WindowedRun.h"

#include <filesystem>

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

constexpr float kFirstFrame = 1.0f / 60.0f;

// "sniper-screenshot-1.png", "-2", ...: the first name not yet taken.
std::filesystem::path nextFreeName(const std::filesystem::path& folder, const char* stem, const char* extension)
{
    for (int n = 1;; ++n) {
        std::filesystem::path file = folder / fmt::format("{}-{}.{}", stem, n, extension);
        std::error_code ec;
        // With an error code exists() does not throw but gives false, so a folder that cannot be
        // read ends the search at this name.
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

WindowedRun::WindowedRun(FrameDriver& driver, const Options& options, const ReplayFile& start,
                         InputRecorder* recorder, bool displayPaced)
    : driver_(driver), options_(options), recorder_(recorder), begin_(Clock::now()), pacer_(begin_, displayPaced)
{
    // Every windowed run is written down in memory, so that F9 can save a replayable run.
    if (!recorder_) {
        ownRecorder_ = std::make_unique<InputRecorder>(driver, start);
        recorder_ = ownRecorder_.get();
    }
    driver_.setSkipsStillFrames(true);
}

// Defined here because the header only declares InputRecorder, and unique_ptr needs the complete
// type to delete it.
WindowedRun::~WindowedRun() = default;

WindowedRun::Step WindowedRun::step(Clock::time_point now)
{
    eng::Engine& engine = driver_.engine();
    eng::SdlWindow& window = *driver_.window();
    if (engine.quitRequested()) {
        return Step::Over;
    }
    const float length = pacer_.frameLength(now);
    const float delta = resumed_ ? kFirstFrame : length;
    resumed_ = false;
    // Events are pumped before the focus check, so a paused window still takes them in.
    if (!driver_.pump(delta)) {
        return Step::Over;
    }
    // The frame limit counts frames run, so a pause does not use it up, while the seconds run from
    // construction, pauses included. With a limit of 3, three frames run and the next step is
    // Over.
    if ((options_.frames && frame_ >= *options_.frames) ||
        (options_.seconds && std::chrono::duration<double>(now - begin_).count() >= *options_.seconds)) {
        return Step::Over;
    }
    if (!window.focused()) {
        resumed_ = true;
        return Step::Paused;
    }
    const bool screenshot = engine.input().keyDown("f12");
    const bool recordKey = engine.input().keyDown("f9");
    if (screenshot) {
        // A frame that looks like the last would not be drawn, so this one is forced and its
        // picture kept for the save below.
        window.keepNextFrame();
        driver_.redrawNext();
    }
    driver_.frame(delta);
    ++frame_;
    if (screenshot) {
        window.saveScreenshot(nextFreeName(".", "sniper-screenshot", "png"));
    }
    if (recordKey) {
        toggleRecording(engine, *recorder_);
    }
    return engine.quitRequested() ? Step::Over : Step::Ran;
}

WindowedRun::Clock::time_point WindowedRun::wakeAfter(Clock::time_point now)
{
    return pacer_.wakeAfter(now, driver_.drewLastFrame());
}

bool WindowedRun::finish()
{
    return options_.screenshot.empty() || driver_.window()->saveScreenshot(options_.screenshot);
}

} // namespace app
