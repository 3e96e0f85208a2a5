#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

// Reads a scenario script whole and checks every line before anything runs.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        // "line 3: unknown command \"jump\"" for the first faulty line; empty when all is well.
        std::string error;
    };

    // A script is a hand-written list of commands: a megabyte is far more than one needs.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // A day of play in frames of 1/60 s: no run lasts longer, so a script's
    // waits and frames together stay within it.
    static constexpr long kMaxFrames = 60L * 60 * 60 * 24;
    // The fixed frame, as the runner counts a wait in it.
    static constexpr float kFrame = 1.0f / 60.0f;
    // As deep as scene data may nest.
    static constexpr int kMaxValueDepth = 100;

    static Result parse(const std::string& text);
    // Reads the file; one that cannot be read, or is not a regular file of at
    // most kMaxBytes, is an error of line 0 that says why.
    static Result parseFile(const std::string& path);

private:
    // How many frames the command lets pass.
    static long framesOf(const ScriptCommand& c);
    // The command of one line's words, or the reason it is faulty.
    static std::optional<ScriptCommand> command(const std::vector<std::string>& words, std::string& why);
};

} // namespace app
