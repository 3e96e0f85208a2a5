#include "app/LineWords.h"

#include <algorithm>
#include <cctype>

namespace app {

std::optional<std::vector<std::string>> splitLineWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The cast matters: isspace is undefined for a negative char. A carriage return counts as
        // a blank, so lines ending in CRLF split the same.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            // `"left shift"` gives one word without its quotes, and `""` gives an empty word.
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            // Inside a word a quote or a `#` is the word's own: `["ExitDialogue"]` is one word.
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) {
                ++end;
            }
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

namespace {

bool hasBlank(const std::string& word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

// Only a word's first character can open a quote or a comment; past it a
// quote or a `#` is the word's own, as the reader takes it.
std::string quoteWord(const std::string& word)
{
    const bool plain = !word.empty() && word[0] != '"' && word[0] != '#' && !hasBlank(word);
    return plain ? word : "\"" + word + "\"";
}

bool canQuoteWord(const std::string& word)
{
    const bool plain = !word.empty() && word[0] != '"' && word[0] != '#' && !hasBlank(word);
    return plain || word.find('"') == std::string::npos;
}

} // namespace app
