#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/SceneError.h"

namespace eng {

class Component;
class GameObject;
class Scene;
struct TemplateDef;

// Turns object descriptions from scene data into object trees, checking
// every key, type and reference on the way. Nothing it builds is live: the
// caller brings it into the running scene once the whole tree is sound.
//
// An object description:
//     { "name": "Wolf", "template": "Animal", "tag": "Animal", "layer": 9, "active": false,
//       "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": 1.5,
//       "components": [ { "type": "AnimalAI", "enabled": true, "speed": 3 } ],
//       "children": [ ... ] }
// With "template", the template's tree is copied and the description's keys
// override it: components merge by type, children merge by name.
class ObjectBuilder : public FieldContext {
public:
    // Structural checks only leave out references that leave the tree: a
    // template on its own cannot know the scene it will be copied into.
    enum class Mode { Strict, Structural };

    ObjectBuilder(Scene& scene, std::string file, Mode mode = Mode::Strict);

    // Builds the "objects" of a scene document as roots of the scene.
    void buildScene(const nlohmann::json& document);
    // A fresh copy of a template's tree, references resolved.
    std::unique_ptr<GameObject> buildTemplateCopy(const TemplateDef& def);

    void resolveLater(std::string path, std::function<void(GameObject&)> assign) override;
    const TemplateLibrary& templates() const override;

private:
    struct Pending {
        std::string file;
        Component* component;
        std::string field;
        std::string objectPath;
        GameObject* scope;
        std::string path;
        std::function<void(GameObject&)> assign;
    };

    // While it lives, the objects made count towards one template copy.
    class CopyCount {
    public:
        CopyCount(ObjectBuilder& builder, const std::string& templateName);
        ~CopyCount();
        CopyCount(const CopyCount&) = delete;
        CopyCount& operator=(const CopyCount&) = delete;

    private:
        ObjectBuilder& builder_;
        bool outermost_ = false;
    };

    void buildSceneObjects(const nlohmann::json& document);
    std::unique_ptr<GameObject> build(const nlohmann::json& desc, const std::string& parentPath, int depth);
    std::unique_ptr<GameObject> buildFromTemplate(const nlohmann::json& desc, const std::string& parentPath,
                                                  int depth);
    void apply(GameObject& object, const nlohmann::json& desc, const std::string& path, int depth);
    void applyComponent(GameObject& object, const nlohmann::json& desc, const std::string& path);
    void applyChildren(GameObject& object, const nlohmann::json& children, const std::string& path, int depth);
    // Refuses an object beyond the scene's or the template copy's limit.
    void countNewObject(const std::string& path);
    void resolveAll();
    // Components whose type uses named inputs are checked against the input
    // map once their fields are final, and reported in the file that last
    // described them.
    void noteInputUser(Component& component);
    void checkInputNames() const;
    // References asked for since `from` and not claimed by an inner copy
    // resolve against `root` first.
    void scopePending(std::size_t from, GameObject* outer, GameObject* root);
    GameObject* lookUp(const Pending& p) const;
    [[noreturn]] void fail(const std::string& objectPath, const std::string& problem) const;

    Scene& scene_;
    std::string file_;
    Mode mode_;
    std::vector<Pending> pending_;
    std::vector<std::pair<Component*, std::string>> inputUsers_; // with their file
    std::unordered_map<const Component*, std::size_t> inputUserAt_;
    std::size_t made_ = 0;
    // The outermost template copy being made, and the count where it began.
    std::optional<std::string> copyName_;
    std::size_t copyStart_ = 0;
    // The tree references resolve against first: the template copy being built.
    GameObject* scope_ = nullptr;
    // Where the field being read sits, for resolveLater and its errors.
    Component* currentComponent_ = nullptr;
    std::string currentField_;
    std::string currentPath_;
};

} // namespace eng
