#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// What one settings file holds, read without trusting any of it.
struct SettingsContents {
    enum class State {
        Missing, // no file: a fresh start
        Damaged, // nothing in it can be used; `problem` says why
        Read,    // a JSON object, whose entries are sorted into good and bad
    };
    struct BadEntry {
        std::string key;
        nlohmann::json value;
    };

    State state = State::Missing;
    std::string problem;
    std::map<std::string, std::int32_t, std::less<>> values;
    std::vector<BadEntry> bad;
    // Keys written more than once; the last value is the one read.
    std::vector<std::string> repeated;
};

// Reads and writes one settings file. Reading looks at what the name leads
// to before it opens it (a pipe would block the game for ever, a link to a
// device would be read until memory runs out) and at its size before it
// reads it. Writing goes through a temporary file that is flushed and
// renamed over the old one, so a crash leaves either the old or the new.
class SettingsFile {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // A file of whole numbers under keys has no use for nesting.
    static constexpr int kMaxNesting = 16;

    static SettingsContents read(const std::filesystem::path& file);
    // Nothing when the file is on disk; otherwise what went wrong.
    static std::optional<std::string> write(const std::filesystem::path& file, const std::string& data);
    // The name of the temporary that `write` uses for `file` in this process.
    static std::filesystem::path temporaryFor(const std::filesystem::path& file);
};

} // namespace eng
