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

// A word as splitLineWords reads it back: quoted when it holds a blank,
// begins with a quote or a `#`, or is empty. A word that would need quoting
// and holds a quote cannot be written (canQuoteWord says so).
std::string quoteWord(const std::string& word);
bool canQuoteWord(const std::string& word);

} // namespace app
