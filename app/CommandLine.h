#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The missions a level number may name.
constexpr std::int32_t kFirstMission = 1;
constexpr std::int32_t kLastMission = 10;

// What `sniper` was asked to do.
struct Options {
    bool headless = false;
    std::string scene = "MainMenu";
    std::optional<std::int32_t> level;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::filesystem::path scenesDir;
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    // Debug lines on the terminal too (the log file always has them).
    bool verbose = false;
    std::optional<std::uint32_t> seed;
    bool dumpState = false;
    // With a window: a PNG of the last frame, written at exit.
    std::filesystem::path screenshot;
    // The window's size in pixels, or the size the layout is made for without one.
    int windowWidth = 1280;
    int windowHeight = 720;
    // What the stand-in ad services have ready: "ready", "none", "skip" or "fail".
    std::string ads = "ready";
    // A scenario script to run, a file to record the run's input into, a recording to play back.
    std::filesystem::path script;
    std::filesystem::path record;
    std::filesystem::path replay;
    // A bot plays the scene: "expert" or "novice"; empty for none.
    std::string autoplay;
};

// Either the options, or the exit status to leave with (0 after --help,
// 2 for a usage error, with the message already printed).
struct ParseResult {
    std::optional<Options> options;
    int exitStatus = 0;
};

ParseResult parseCommandLine(int argc, char** argv);

} // namespace app
