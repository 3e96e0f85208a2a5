#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Reads a whole JSON file; throws SceneError naming the file when it cannot
// be read or parsed, or nests deeper than the loader takes.
nlohmann::json readJsonFile(const std::filesystem::path& file);
// The same for text already in memory; `file` names it in errors.
nlohmann::json parseJsonText(std::string_view text, const std::string& file);

// Whether arrays and objects in JSON text nest deeper than `levels`, found
// without parsing it: nothing that walks a document by recursion (a dump, a
// copy, the loader itself) may meet one nested without bound. Exact for text
// the parser accepts; other text fails to parse anyway.
bool jsonNestsDeeperThan(std::string_view text, int levels);

// A short view of a value for an error message: a few levels deep and a
// line long at most, however large the value. Whatever scene data holds,
// quoting it must cost little and must never recurse as deep as it nests.
std::string jsonExcerpt(const nlohmann::json& value);
// `text` cut to at most `length` bytes (and "..."), never inside a character.
std::string clippedText(std::string_view text, std::size_t length);

} // namespace eng
