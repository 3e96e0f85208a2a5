/*
 * Walks a scene's JSON for the names of its sprites and hands them to the picture registry ahead
 * of the scene's use.
 */
#include "app/StartPictures.h"

#include <algorithm>

#include "platform/engine/scene/SceneError.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/ui/PictureRegistry.h"

namespace {

void collect(const nlohmann::json& value, std::vector<std::string>& names)
{
    if (value.is_object()) {
        for (const auto& [key, field] : value.items()) {
            // A "sprite" that is not a string is searched like any other field.
            if (key == "sprite" && field.is_string()) {
                const std::string& name = field.get_ref<const std::string&>();
                // Keeps the first occurrence only: A, B, A gives A, B.
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            } else {
                collect(field, names);
            }
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            collect(item, names);
        }
    }
}

} // namespace

std::vector<std::string> picturesShownBy(const nlohmann::json& scene)
{
    std::vector<std::string> names;
    collect(scene, names);
    return names;
}

void prepaintPicturesOf(const std::filesystem::path& sceneFile)
{
    // Only a SceneError is swallowed; any other exception reaches the caller.
    try {
        eng::PictureRegistry::instance().prepaint(picturesShownBy(eng::readJsonFile(sceneFile)));
    } catch (const eng::SceneError&) {
    }
}
