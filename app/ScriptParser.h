#pragma once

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

    static Result parse(const std::string& text);
    // Reads the file; an unreadable file is an error of line 0.
    static Result parseFile(const std::string& path);

private:
    // The command of one line's words, or the reason it is faulty.
    static std::optional<ScriptCommand> command(const std::vector<std::string>& words, std::string& why);
};

} // namespace app
