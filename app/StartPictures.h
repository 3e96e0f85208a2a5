#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The pictures a scene's widgets show ("sprite" fields), in the order they
// first appear: what the scene's first frame may have to paint.
std::vector<std::string> picturesShownBy(const nlohmann::json& scene);

// Starts painting the pictures of the scene file on worker threads, so they
// are ready by its first frame. A file that cannot be read paints nothing
// here: loading the scene reports it.
void prepaintPicturesOf(const std::filesystem::path& sceneFile);
