#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// A reference to a template from a component field, checked at load.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

// One object tree described in data, copied into scenes on request.
struct TemplateDef {
    std::string name;
    std::string file;
    nlohmann::json tree;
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
