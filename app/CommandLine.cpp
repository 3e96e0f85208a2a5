/*
 * Turns the command line into an Options value, or into an exit status when the game is not to
 * start. The options are bound by reference to the fields of one local Options, so CLI11 fills
 * them in as it parses and whatever was not given keeps its default. The window size takes another
 * way, through a check that writes its two fields. Combinations that cannot go together are
 * declared on the options and refused by the parser.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

namespace app {

namespace {

constexpr int kLargestSide = 16384;

// Takes a whole decimal number and nothing else. from_chars stops at the first character that does
// not fit, so "768px" fails because the end was not reached, while "0" and "-5" are read in full
// and fail the range.
bool readSide(std::string_view text, int& side)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= 1 && side <= kLargestSide;
}

// "1024x768": width, an x, height.
std::string readWindowSize(const std::string& text, Options& options)
{
    const auto x = text.find('x');
    int width = 0, height = 0;
    // The split is at the first x: "1024x768x2" leaves "768x2" for the height and is refused.
    // Without an x the test stops here, before x + 1 is worked out from npos.
    if (x == std::string::npos || !readSide(std::string_view(text).substr(0, x), width) ||
        !readSide(std::string_view(text).substr(x + 1), height)) {
        return "the window size is WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide) +
               ", as in 1024x768";
    }
    // Written only once both sides have passed, so a refused size never leaves half of itself
    // behind. The empty text returned tells CLI11 that the value is valid.
    options.windowWidth = width;
    options.windowHeight = height;
    return {};
}

} // namespace

ParseResult parseCommandLine(int argc, char** argv)
{
    Options options;
    options.scenesDir = SNIPER_DEFAULT_SCENES;

    CLI::App cli{"Sniper: a first-person sniper game.", "sniper"};
    auto* headless = cli.add_flag("--headless", options.headless,
                                  "No window and no sound device; every frame advances by exactly 1/60 s");
    cli.add_option("--scene", options.scene, "The first scene")->capture_default_str();
    cli.add_option("--level", options.level, "The mission number before the first scene loads (1 to 10)")
        ->check(CLI::Range(kFirstMission, kLastMission));
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of real (unscaled) time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scenes", options.scenesDir, "The folder the scene files are read from")
        ->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "Where the stored settings live (default: the user's data folder)");
    cli.add_option("--log", options.logFile, "Write every log line to this file: level, a tab, the text");
    cli.add_flag("--verbose", options.verbose, "Print debug lines on the terminal too (the log file always has them)");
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
    auto* autoplay = cli.add_option("--autoplay", options.autoplay,
                                    "A bot plays the scene from its briefing to its results: expert (the default) "
                                    "or novice; it prints the run's sheet as one line of JSON")
                         ->expected(0, 1)
                         ->check(CLI::IsMember({"", "expert", "novice"}))
                         ->excludes(script);
    // Only holds the option's text; the numbers reach options through the check.
    std::string windowSize;
    cli.add_option("--window", windowSize,
                   "The window's size as WIDTHxHEIGHT (default 1280x720); headless, the size the screens are laid out for")
        ->check([&options](const std::string& text) { return readWindowSize(text, options); });

    try {
        cli.parse(argc, argv);
        // A bare --autoplay leaves the text empty, which runGame takes as no bot, so the default
        // is filled in here.
        if (autoplay->count() > 0 && options.autoplay.empty()) {
            options.autoplay = "expert";
        }
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it has to be caught first.
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own code is dropped for 2, the value of
        // kExitUsage.
        cli.exit(e);
        return {std::nullopt, 2};
    }
    return {options, 0};
}

} // namespace app
