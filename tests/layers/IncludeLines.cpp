#include "tests/layers/IncludeLines.h"

#include <fstream>
#include <optional>
#include <string_view>

namespace layers {

namespace {

std::string_view skipBlanks(std::string_view text)
{
    const auto at = text.find_first_not_of(" \t");
    return at == std::string_view::npos ? std::string_view{} : text.substr(at);
}

// The header named on a line like `#include <x>` or `# include "x"`, if it is one.
std::optional<IncludeLines::Line> includeOn(std::string_view text)
{
    text = skipBlanks(text);
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text = skipBlanks(text.substr(1));
    if (text.substr(0, 7) != "include") {
        return std::nullopt;
    }
    text = skipBlanks(text.substr(7));
    if (text.empty() || (text.front() != '<' && text.front() != '"')) {
        return std::nullopt;
    }
    const bool quoted = text.front() == '"';
    const auto end = text.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos || end == 1) {
        return std::nullopt;
    }
    return IncludeLines::Line{std::string(text.substr(1, end - 1)), quoted};
}

} // namespace

const std::vector<IncludeLines::Line>& IncludeLines::of(const std::filesystem::path& file)
{
    auto [at, added] = lines_.try_emplace(file);
    if (!added) {
        return at->second;
    }
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        if (auto line = includeOn(text)) {
            at->second.push_back(std::move(*line));
        }
    }
    return at->second;
}

} // namespace layers
