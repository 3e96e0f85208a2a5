/*
 * Parses a stream straight into a JSON tree and turns both an unopenable file and a syntax error
 * into SceneError, so callers handle one exception type for both.
 */
#include "platform/engine/JsonFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/SceneError.h"

namespace eng {

nlohmann::json readJsonFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        throw SceneError(file.string(), "", "cannot be read");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(file.string(), "", std::string("malformed JSON: ") + e.what());
    }
}

} // namespace eng
