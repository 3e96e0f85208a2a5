#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script or a recording split into words: blanks separate
// them, a word in double quotes may hold blanks, and `#` outside quotes
// starts a comment. Nullopt when a quote is left open.
std::optional<std::vector<std::string>> splitLineWords(std::string_view line);

// A word as splitLineWords reads it back: quoted when it holds a blank, a
// quote or a `#`, or is empty.
std::string quoteWord(const std::string& word);

} // namespace app
