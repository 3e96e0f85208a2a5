// Feeds any bytes to the scenario script reader, as `--script` would hand it
// a file. A faulty script must come back as a line's error; anything else
// the sanitizers or libFuzzer notice (a crash, a hang, memory without bound)
// is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParser::Result result = app::ScriptParser::parse(text);
    if (!result.error.empty() && !result.commands.empty()) {
        __builtin_trap(); // an error leaves nothing to run
    }
    return 0;
}
