#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/TemplateRef.h"

namespace eng {

// One object tree described in data, copied into scenes on request. The
// tree sits behind a pointer so that this header needs only the JSON
// forward header; it never changes once read, so copies share it.
struct TemplateDef {
    TemplateDef(std::string templateName, std::string sourceFile, nlohmann::json document);

    std::string name;
    std::string file;
    std::shared_ptr<const nlohmann::json> tree;
};

// The templates of a scene folder: every `templates/<name>.json` beside the
// scene files, read once when the folder is opened.
class TemplateLibrary {
public:
    // Throws SceneError for a file that is not a JSON object, or one beyond
    // the bounds of scene data.
    void loadFolder(const std::filesystem::path& folder);
    void add(TemplateDef def);

    const TemplateDef* find(std::string_view name) const;
    const std::map<std::string, TemplateDef, std::less<>>& all() const { return templates_; }

private:
    std::map<std::string, TemplateDef, std::less<>> templates_;
};

} // namespace eng
