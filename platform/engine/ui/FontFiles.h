#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace eng {

class Font;

// Where the interface's faces come from: the game's own, kept with its
// scenes and checked against the checksums its list of fonts gives, or,
// when those are not there or damaged, the system's (FontLocator).
class FontFiles {
public:
    static constexpr const char* kList = "fonts.json";

    // The game's own faces, checked, or why they cannot be used.
    struct Own {
        std::string regular, bold;
        std::array<std::string, 2> files; // where each was read from
        // Empty when both are sound; "missing" is left empty for a folder
        // without a list of fonts at all (a tool's scenes).
        std::string problem;
        bool found = false;
    };
    static Own readOwn(const std::filesystem::path& folder);

    // The game's own faces from `folder`, else the system's; one warning line
    // for each that fails. False when neither could be loaded.
    static bool loadInto(Font& font, const std::filesystem::path& folder);
};

} // namespace eng
