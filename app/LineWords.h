#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script or a recording split into words: blanks separate
// them, a word that begins with a double quote runs to the next one and may
// hold blanks, and a `#` that begins a word starts a comment. Nullopt when a
// quote is left open.
std::optional<std::vector<std::string>> splitLineWords(std::string_view line);

// A word as splitLineWords reads it back: quoted when it holds a blank, a
// quote or a `#`, or is empty (a word holding both a blank and a quote cannot be written).
std::string quoteWord(const std::string& word);

} // namespace app
