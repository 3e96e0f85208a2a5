/*
 * Scans a file's text without preprocessing it, so an #include under a false #if is listed too. A
 * file that cannot be opened is remembered as having none.
 */
#include "tests/layers/IncludeLines.h"

#include <fstream>
#include <regex>

namespace layers {

const std::vector<IncludeLines::Line>& IncludeLines::of(const std::filesystem::path& file)
{
    auto [at, added] = lines_.try_emplace(file);
    if (!added) {
        return at->second;
    }
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        // The plain search spares lines without the word the slower regex.
        if (text.find("include") == std::string::npos) {
            continue;
        }
        std::smatch match;
        if (std::regex_search(text, match, include)) {
            at->second.push_back(Line{match[2].str(), match[1].str() == "\""});
        }
    }
    return at->second;
}

} // namespace layers
