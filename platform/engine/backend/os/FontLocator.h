#pragma once

#include <filesystem>

namespace eng {

// Finds the interface's font files on the system through fontconfig, rather
// than at one distribution's path: DejaVu Sans where it is installed, else
// the sans-serif face the system matches to it.
class FontLocator {
public:
    struct Faces {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };

    static constexpr const char* kFamily = "DejaVu Sans";

    // Empty paths for a face the system has no match for.
    static Faces find();
};

} // namespace eng
