#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Reads a whole JSON file; throws SceneError naming the file when it cannot
// be read or parsed.
nlohmann::json readJsonFile(const std::filesystem::path& file);

} // namespace eng
