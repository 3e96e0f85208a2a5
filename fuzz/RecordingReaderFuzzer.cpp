// Feeds any bytes to the recording reader, as `--replay` would hand it a
// file, and writes what it read back out: a recording that reads must read
// back the same from its own text. A faulty one must end in the reader's
// error; anything else the sanitizers or libFuzzer notice is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/LineWords.h"
#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ReplayFile replay;
    try {
        replay = app::ReplayFile::parseAnyBuild(text);
    } catch (const app::ReplayFile::Error&) {
        return 0; // the sound answer to a faulty file
    }
    // Names the writer cannot put in a word (a quote and a blank) are known not to come back.
    bool writable = app::canQuoteWord(replay.build) && app::canQuoteWord(replay.scene);
    for (const auto& [key, value] : replay.settings) {
        writable = writable && app::canQuoteWord(key);
    }
    for (const auto& e : replay.events) {
        writable = writable && app::canQuoteWord(e.input.name);
    }
    if (!writable) {
        return 0;
    }
    const app::ReplayFile again = app::ReplayFile::parseAnyBuild(replay.text());
    if (again.text() != replay.text() || again.events.size() != replay.events.size()) {
        __builtin_trap();
    }
    return 0;
}
