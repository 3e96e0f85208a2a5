#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// What one object file of the build was made from, as the compiler reported
// it to Ninja: its source first, then every header it opened.
struct ObjectRecord {
    std::string output;
    std::vector<std::filesystem::path> inputs;
    bool stale = false;
    bool gone = false; // no longer built
};

// Ninja's dependency log of a build folder (`ninja -t deps`), every path
// made absolute and with the links of the layers' include roots followed.
class BuildRecord {
public:
    // Throws std::runtime_error when Ninja cannot be run or gives no record.
    static BuildRecord read(const std::filesystem::path& ninja, const std::filesystem::path& buildDir);
    // From the text `ninja -t deps` prints, for a build run in `buildDir`.
    static BuildRecord parse(const std::string& text, const std::filesystem::path& buildDir);

    const std::vector<ObjectRecord>& objects() const { return objects_; }

private:
    std::vector<ObjectRecord> objects_;
};

} // namespace layers
