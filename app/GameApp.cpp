#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "app/FrameDriver.h"
#include "app/GameRun.h"
#include "app/InputRecorder.h"
#include "app/LogFile.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/StartPictures.h"
#include "game/state/GameSubsystem.h"
#include "app/autoplay/AutoplayRun.h"
#include "game/state/Constants.h"
#include "platform/ad_services/SimulatedAdServices.h"
#include "platform/engine/core/BackgroundLaunch.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneError.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/backend/sdl/SdlWindow.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = FrameDriver::kFixedFrame;

// How many frames a headless run lasts; nullopt runs until the game quits.
std::optional<long> frameLimit(const Options& options)
{
    std::optional<long> limit = options.frames;
    if (options.seconds) {
        // Seconds beyond any long's worth of frames are no limit at all, and must not overflow one.
        const double frames = std::round(*options.seconds / kHeadlessFrame);
        const long bySeconds = frames < 0x1p62 ? static_cast<long>(frames) : std::numeric_limits<long>::max();
        limit = limit ? std::min(*limit, bySeconds) : bySeconds;
    }
    return limit;
}

void runHeadless(FrameDriver& driver, std::optional<long> limit)
{
    for (long frame = 0; (!limit || frame < *limit) && driver.step(); ++frame) {
    }
}

// Without a window there is no frame to take a picture of.
std::string screenshotsNeedAWindow(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& c : commands) {
        if (c.op == ScriptCommand::Op::Screenshot) {
            return fmt::format("line {}: screenshot needs a window; run without --headless "
                               "(SDL_VIDEODRIVER=offscreen where there is no display)",
                               c.line);
        }
    }
    return {};
}

eng::SimulatedAdConfig adConfig(const std::string& mode)
{
    eng::SimulatedAdConfig config;
    if (mode == "none") {
        config.bannerLoads = config.interstitialLoads = config.videoReady = false;
        config.preloadReady = config.incentivisedReady = config.locationAdLoads = false;
    } else if (mode == "skip") {
        config.rewardedResult = eng::ShowResult::Skipped;
    } else if (mode == "fail") {
        config.rewardedResult = eng::ShowResult::Failed;
    }
    return config;
}

std::unique_ptr<eng::Engine> makeEngine(const Options& options, const ReplayFile* replay)
{
    eng::EngineConfig config;
    config.scenesDir = options.scenesDir;
    const std::filesystem::path dataDir = options.dataDir.empty() ? eng::Settings::defaultFolder() : options.dataDir;
    // A replay starts from the recorded settings, in memory: it must not touch the player's.
    if (!replay) {
        config.dataDir = dataDir;
    }
    // What is kept there is worked out from the level alone, the same for a
    // replay as for the run it recorded.
    config.cacheDir = dataDir / "cache";
    config.seed = options.seed;
    auto engine = std::make_unique<eng::Engine>(std::move(config));
    engine->uiDrawList().windowWidth = options.windowWidth;
    engine->uiDrawList().windowHeight = options.windowHeight;
    if (replay) {
        for (const auto& [key, value] : replay->settings) {
            engine->settings().setInt(key, value);
        }
        engine->uiDrawList().windowWidth = replay->windowWidth;
        engine->uiDrawList().windowHeight = replay->windowHeight;
    }
    return engine;
}

// What a recording of this run starts from.
ReplayFile startOf(const Options& options, eng::Engine& engine, const eng::SdlWindow* window)
{
    ReplayFile start;
    start.build = ReplayFile::thisBuild();
    start.seed = options.seed.value_or(0);
    start.scene = options.scene;
    start.level = options.level;
    start.ads = options.ads;
    // Controls are laid out for the window: a replay lays them out for the same size.
    start.windowWidth = window ? static_cast<int>(window->size().x) : engine.uiDrawList().windowWidth;
    start.windowHeight = window ? static_cast<int>(window->size().y) : engine.uiDrawList().windowHeight;
    start.settings.insert(engine.settings().all().begin(), engine.settings().all().end());
    return start;
}

// Takes the recording's start in place of the command line's.
std::optional<ReplayFile> readReplay(Options& options)
{
    try {
        ReplayFile replay = ReplayFile::read(options.replay);
        options.scene = replay.scene;
        options.level = replay.level;
        options.seed = replay.seed;
        options.ads = replay.ads;
        options.headless = true;
        return replay;
    } catch (const ReplayFile::Error& e) {
        std::fprintf(stderr, "sniper: %s: %s\n", options.replay.string().c_str(), e.what());
        return std::nullopt;
    }
}

// Sets a run up to its first scene; null (with `status` set) when it cannot start.
std::unique_ptr<GameRun> startGame(const Options& given, int& status)
{
    auto run = std::make_unique<GameRun>(given);
    Options& options = run->options;
    if (!options.logFile.empty()) {
        try {
            run->logFile = std::make_unique<LogFile>(options.logFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sniper: %s\n", e.what());
            status = kExitUsage;
            return nullptr;
        }
    }
    if (!options.replay.empty() && !(run->replay = readReplay(options))) {
        status = kExitUsage;
        return nullptr;
    }
    ScriptParser::Result& script = run->script;
    if (!options.script.empty()) {
        script = ScriptParser::parseFile(options.script.string());
        if (script.error.empty() && options.headless) {
            script.error = screenshotsNeedAWindow(script.commands);
        }
        if (!script.error.empty()) {
            std::fprintf(stderr, "sniper: %s: %s\n", options.script.string().c_str(), script.error.c_str());
            status = kExitUsage;
            return nullptr;
        }
    }
    // A recording needs its seed to give back the same random draws; in a
    // window F9 may record any run.
    if (!options.seed && (!options.record.empty() || !options.headless)) {
        options.seed = std::random_device{}();
    }
    // The window goes after the engine: the renderer's GL objects need its context.
    // Every scene file is checked while the window and its GL context open,
    // which takes as long again and needs nothing of the engine.
    std::future<void> scenesChecked;
    if (!options.headless && eng::Engine::isSceneName(options.scene)) {
        prepaintPicturesOf(options.scenesDir / (options.scene + ".json"));
    }
    try {
        run->engine = makeEngine(options, run->replay ? &*run->replay : nullptr);
        eng::Engine* engine = run->engine.get();
        scenesChecked = std::async(eng::kBackgroundLaunch, [engine] { engine->checkScenesFolder(); });
    } catch (const eng::SceneError& e) {
        eng::Log::error(e.what());
        status = kExitSceneData;
        return nullptr;
    }
    if (!options.headless) {
        eng::WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        // The last frame is saved on the way out, and a script may save any frame.
        windowOptions.keepFrames = !options.screenshot.empty() || !options.script.empty();
        run->window = eng::SdlWindow::open(windowOptions);
        if (!run->window) {
            std::fprintf(stderr, "sniper: no window could be opened; run it with --headless, or with "
                                 "SDL_VIDEODRIVER=offscreen where there is no display\n");
            status = kExitFailure;
            return nullptr;
        }
    }

    try {
        scenesChecked.get();
        eng::installSubsystems(*run->engine, eng::SubsystemOptions{run->window != nullptr, run->window.get()});
        sniper::Constants& state = sniper::GameSubsystem::install(*run->engine).constants();
        if (options.level) {
            state.level = *options.level;
        }
        eng::SimulatedAdServices::install(*run->engine, adConfig(options.ads));
    } catch (const eng::SceneError& e) {
        // On standard error through the console log, and in the log file if asked for.
        eng::Log::error(e.what());
        status = kExitSceneData;
        return nullptr;
    }

    run->driver = std::make_unique<FrameDriver>(*run->engine, run->window.get());
    run->start = startOf(options, *run->engine, run->window.get());
    if (!options.record.empty()) {
        run->recorder = std::make_unique<InputRecorder>(*run->driver, run->start);
        try {
            run->recorder->streamTo(options.record);
        } catch (const ReplayFile::Error& e) {
            std::fprintf(stderr, "sniper: %s\n", e.what());
            status = kExitFailure; // nothing was recorded: the run would be for nothing
            return nullptr;
        }
    }
    try {
        run->engine->loadSceneNow(options.scene);
    } catch (const eng::SceneError& e) {
        eng::Log::error(e.what());
        status = kExitSceneData;
        return nullptr;
    }
    status = kExitOk;
    return run;
}

} // namespace

int finishGame(GameRun& run, int status)
{
    if (run.recorder && !run.recorder->finish()) {
        std::fprintf(stderr, "sniper: %s\n", run.recorder->streamProblem().c_str());
        status = status == kExitOk ? kExitFailure : status;
    }
    if (run.options.dumpState) {
        std::printf("%s\n", dumpState(*run.engine).dump(2).c_str());
    }
    // Stopped from outside: not a run that passed. The shell's way of saying which signal.
    if (run.window && eng::SdlWindow::stopSignal() != 0) {
        return 128 + eng::SdlWindow::stopSignal();
    }
    return status;
}

int runGame(const Options& options)
{
    int status = kExitOk;
    std::unique_ptr<GameRun> run = startGame(options, status);
    if (!run) {
        return status;
    }
    if (run->replay) {
        ReplayPlayer(*run->driver, *run->replay).playToEnd(frameLimit(run->options));
    } else if (!run->options.autoplay.empty()) {
        status = AutoplayRun(*run->driver, *FairPlay::profileNamed(run->options.autoplay),
                             run->options.seed.value_or(0), stdout)
                     .run(frameLimit(run->options));
        if (run->window && !run->options.screenshot.empty()) {
            run->window->saveScreenshot(run->options.screenshot); // the results screen the bot ended on
        }
    } else if (!run->options.script.empty()) {
        ScriptRunner runner(*run->driver, run->recorder.get(), stdout, stderr);
        runner.setFrameLimit(frameLimit(run->options));
        status = runner.run(run->script.commands);
    } else if (run->window) {
        return playWindowed(std::move(run));
    } else {
        runHeadless(*run->driver, frameLimit(run->options));
    }
    return finishGame(*run, status);
}

} // namespace app
