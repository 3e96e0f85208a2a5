/*
 * Turns JSON files or text into documents, and values into short quotations for error messages. A
 * file's bytes pass through a nesting scan and then the parser, and a failure at either step
 * becomes a SceneError naming the file. The scan comes first, so a document nested too deeply is
 * never built. Excerpts bound both their depth and their length while they are being written, and
 * are clipped once more at the end.
 */
#include "platform/engine/storage/JsonFile.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneDataLimits.h"
#include "platform/engine/scene/SceneError.h"
#include "platform/engine/storage/detail/JsonQuotes.h"

namespace eng {

namespace {

// Containers at this depth are only hinted at: {"a":{"b":{"c":1}}} comes out as {"a": {"b":
// {...}}}.
constexpr int kExcerptDepth = 2;
constexpr std::size_t kExcerptLength = 80;

// Writes `value` into `out`, a few levels deep, until `out` is longer than an excerpt.
void excerptInto(const nlohmann::json& value, int depth, std::string& out)
{
    if (out.size() > kExcerptLength) {
        return;
    }
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (value.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        if (depth >= kExcerptDepth) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        // The length check ends the walk early, so an array of a million numbers costs only its
        // first few.
        for (auto it = value.begin(); it != value.end() && out.size() <= kExcerptLength; ++it) {
            out += first ? "" : ", ";
            first = false;
            if (object) {
                // Wrapping the key as a JSON string gives it the same quoting, escaping and
                // shortening as a string value.
                excerptInto(nlohmann::json(it.key()), depth + 1, out);
                out += ": ";
            }
            excerptInto(*it, depth + 1, out);
        }
        out += object ? '}' : ']';
        return;
    }
    if (value.is_string() && value.get_ref<const std::string&>().size() > kExcerptLength) {
        // Cutting by bytes may split a character; the replace handler writes a substitute for the
        // broken part, where the default one would throw.
        out += nlohmann::json(value.get_ref<const std::string&>().substr(0, kExcerptLength)).dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += "...";
        return;
    }
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

nlohmann::json parseJsonText(std::string_view text, const std::string& file)
{
    if (jsonNestsDeeperThan(text, SceneDataLimits::kMaxNesting)) {
        throw SceneError(file, "", fmt::format("the JSON nests deeper than {} levels", SceneDataLimits::kMaxNesting));
    }
    try {
        // Empty text ends here too, as malformed JSON.
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from the library's general exception, so it has to be caught first.
        throw SceneError(file, "", std::string("malformed JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, and whatever else the library refuses.
        throw SceneError(file, "", std::string("unreadable JSON: ") + e.what());
    }
}

nlohmann::json readJsonFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SceneError(file.string(), "", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw SceneError(file.string(), "", "cannot be read");
    }
    return parseJsonText(std::move(text).str(), file.string());
}

bool jsonNestsDeeperThan(std::string_view text, int levels)
{
    int depth = 0;
    JsonQuotes quotes;
    for (const char c : text) {
        // The tracker carries state from character to character, so it must see each one in order;
        // brackets inside strings are not counted.
        if (quotes.quoted(c)) {
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > levels) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string jsonExcerpt(const nlohmann::json& value)
{
    std::string out;
    excerptInto(value, 0, out);
    return clippedText(out, kExcerptLength);
}

std::string clippedText(std::string_view text, std::size_t length)
{
    if (text.size() <= length) {
        return std::string(text);
    }
    // Cut on a character's first byte, not inside one.
    std::size_t cut = length;
    // UTF-8 continuation bytes have the form 10xxxxxx. With "é" in bytes 1 and 2 and a length of
    // 2, byte 2 is a continuation, so the cut moves back to 1 and drops the whole character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace eng
