#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/LogFile.h"
#include "app/StateDump.h"
#include "app/WindowedRun.h"
#include "game/state/Constants.h"
#include "platform/engine.h"
#include "platform/ad_services/SimulatedAdServices.h"
#include "platform/engine/Subsystems.h"
#include "platform/engine/render/DesktopWindow.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// How many frames a headless run lasts; nullopt runs until the game quits.
std::optional<long> frameLimit(const Options& options)
{
    std::optional<long> limit = options.frames;
    if (options.seconds) {
        const auto bySeconds = static_cast<long>(std::llround(*options.seconds / kHeadlessFrame));
        limit = limit ? std::min(*limit, bySeconds) : bySeconds;
    }
    return limit;
}

void runHeadless(eng::Engine& engine, std::optional<long> limit)
{
    for (long frame = 0; (!limit || frame < *limit) && !engine.quitRequested(); ++frame) {
        engine.frame(kHeadlessFrame);
    }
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

std::unique_ptr<eng::Engine> makeEngine(const Options& options)
{
    eng::EngineConfig config;
    config.scenesDir = options.scenesDir;
    config.dataDir = options.dataDir.empty() ? eng::Settings::defaultFolder() : options.dataDir;
    config.seed = options.seed;
    return std::make_unique<eng::Engine>(std::move(config));
}

} // namespace

int runGame(const Options& options)
{
    ConsoleLog console;
    std::unique_ptr<LogFile> logFile;
    if (!options.logFile.empty()) {
        try {
            logFile = std::make_unique<LogFile>(options.logFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sniper: %s\n", e.what());
            return kExitUsage;
        }
    }
    // The window goes after the engine: the renderer's GL objects need its context.
    std::unique_ptr<eng::DesktopWindow> window;
    if (!options.headless) {
        eng::WindowOptions windowOptions;
        windowOptions.keepFrames = !options.screenshot.empty(); // the last frame is saved on the way out
        window = eng::DesktopWindow::open(windowOptions);
        if (!window) {
            std::fprintf(stderr, "sniper: no window could be opened; run it with --headless, or with "
                                 "SDL_VIDEODRIVER=offscreen where there is no display\n");
            return kExitFailure;
        }
    }

    std::unique_ptr<eng::Engine> engine;
    try {
        engine = makeEngine(options);
        engine->checkScenesFolder();
        if (options.level) {
            sniper::Constants::level = *options.level;
        }
        eng::installSubsystems(*engine, eng::SubsystemOptions{window != nullptr, window.get()});
        eng::SimulatedAdServices::install(*engine, adConfig(options.ads));
        engine->loadSceneNow(options.scene);
    } catch (const eng::SceneError& e) {
        // On standard error through the console log, and in the log file if asked for.
        eng::Log::error(e.what());
        return kExitSceneData;
    }

    if (window) {
        runWindowed(*engine, *window, options);
    } else {
        runHeadless(*engine, frameLimit(options));
    }

    if (options.dumpState) {
        std::printf("%s\n", dumpState(*engine).dump(2).c_str());
    }
    return kExitOk;
}

} // namespace app
