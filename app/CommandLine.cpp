#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

ParseResult parseCommandLine(int argc, char** argv)
{
    Options options;
    options.scenesDir = SNIPER_DEFAULT_SCENES;

    CLI::App cli{"Sniper: a first-person sniper game.", "sniper"};
    auto* headless = cli.add_flag("--headless", options.headless,
                                  "No window and no sound device; every frame advances by exactly 1/60 s");
    cli.add_option("--scene", options.scene, "The first scene")->capture_default_str();
    cli.add_option("--level", options.level, "The mission number before the first scene loads (1 to 10)");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of real (unscaled) time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scenes", options.scenesDir, "The folder the scene files are read from")
        ->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "Where the stored settings live (default: the user's data folder)");
    cli.add_option("--log", options.logFile, "Write every log line to this file: level, a tab, the text");
    cli.add_option("--seed", options.seed, "Seed every random draw");
    cli.add_option("--ads", options.ads,
                   "What the stand-in ad services do: ready (everything shows), none (nothing is ready), "
                   "skip or fail (rewarded videos end that way)")
        ->check(CLI::IsMember({"ready", "none", "skip", "fail"}))
        ->capture_default_str();
    cli.add_flag("--dump-state", options.dumpState, "At exit, print the game state as one JSON object");
    auto* script = cli.add_option("--script", options.script, "Run this scenario script, one command a line");
    auto* record = cli.add_option("--record", options.record,
                                  "Record the seed, the start and every input event into this file");
    cli.add_option("--replay", options.replay, "Play a recording back headless")->excludes(record)->excludes(script);
    cli.add_option("--screenshot", options.screenshot, "At exit, write a PNG of the last frame to this file")
        ->excludes(headless);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace app
