/*
 * Reads the JSON files of a "templates" folder and keeps them by file name without extension.
 * loadFolder passes each one through add, which checks the bounds before storing, so a refused
 * template never gets into the map.
 */
#include "platform/engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/scene/SceneDataLimits.h"
#include "platform/engine/scene/SceneError.h"

namespace eng {

TemplateDef::TemplateDef(std::string templateName, std::string sourceFile, nlohmann::json document)
    : name(std::move(templateName)), file(std::move(sourceFile)),
      tree(std::make_shared<const nlohmann::json>(std::move(document)))
{
}

void TemplateLibrary::loadFolder(const std::filesystem::path& folder)
{
    const auto dir = folder / "templates";
    std::error_code ec;
    // With the error code, a missing folder means no templates rather than an exception.
    if (!std::filesystem::is_directory(dir, ec)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes loading, and the first error reported,
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        nlohmann::json tree = readJsonFile(file);
        if (!tree.is_object()) {
            throw SceneError(file.string(), "", "a template must be one object");
        }
        add(TemplateDef{file.stem().string(), file.string(), std::move(tree)});
    }
}

void TemplateLibrary::add(TemplateDef def)
{
    SceneDataLimits::checkTemplate(*def.tree, def.file);
    // Copied first, as `def` is moved from in the next line. Adding a known name replaces its
    // earlier definition.
    std::string name = def.name;
    templates_.insert_or_assign(std::move(name), std::move(def));
}

const TemplateDef* TemplateLibrary::find(std::string_view name) const
{
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

} // namespace eng
