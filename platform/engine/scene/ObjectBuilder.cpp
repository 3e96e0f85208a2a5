/*
 * Builds game objects from JSON descriptions, either a whole scene or a single copy of a template.
 * A template's tree is built first and the description that uses it is then applied on top, so
 * later values win. Field readers queue references through resolveLater, and these are resolved
 * after the tree is complete, since a path may lead to an object described further on. Input names
 * are checked last, when overrides have settled. The current file, scope, component and field are
 * kept as members during the walk, so errors and queued references know where they came from.
 */
#include "platform/engine/scene/ObjectBuilder.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneDataLimits.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace eng {

namespace {

// A template that copies itself, directly or not, would never end.
constexpr int kMaxDepth = 64;
// What a field reader reports may quote a value at length.
constexpr std::size_t kMaxProblemLength = 300;

// A key outside this list is an error, so a misspelt one is not silently ignored. A new key has to
// be added here as well as where it is read.
const std::set<std::string> kObjectKeys = {"name",     "template", "tag",   "layer",      "active",
                                           "position", "rotation", "scale", "components", "children"};

Vec3 readVec3(const nlohmann::json& v, const char* what)
{
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        throw FieldError(fmt::format("{} must be [x, y, z], found {}", what, jsonExcerpt(v)));
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

} // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, std::string file, Mode mode)
    : scene_(scene), file_(std::move(file)), mode_(mode)
{
}

const TemplateLibrary& ObjectBuilder::templates() const { return scene_.engine().templates(); }

void ObjectBuilder::fail(const std::string& objectPath, const std::string& problem) const
{
    // Uses the current file_, which is switched while a template's tree is being built, so the
    // error names the file that holds the faulty text.
    throw SceneError(file_, objectPath, problem);
}

void ObjectBuilder::buildScene(const nlohmann::json& document)
{
    // The limits are checked before any object is made from the document.
    SceneDataLimits::checkScene(document, file_);
    try {
        buildSceneObjects(document);
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions become a SceneError like other faults. currentPath_ is the object
        // whose field was read last, the nearest known place.
        fail(currentPath_, std::string("the JSON library refused a value: ") + e.what());
    }
}

void ObjectBuilder::buildSceneObjects(const nlohmann::json& document)
{
    if (!document.is_object()) {
        fail("", "a scene file must be a JSON object with an \"objects\" array");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            fail("", fmt::format("unknown key \"{}\" at the top level", key));
        }
    }
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        fail("", "the \"objects\" array is missing");
    }
    for (const auto& desc : *objects) {
        scene_.addRoot(build(desc, "", 0));
    }
    // Waits until all roots are in the scene, so an object may refer to one listed after it.
    resolveAll();
    checkInputNames();
}

std::unique_ptr<GameObject> ObjectBuilder::buildTemplateCopy(const TemplateDef& def)
{
    const std::string savedFile = file_;
    file_ = def.file;
    // References queued from this index on belong to the copy; scopePending then binds them to its
    // root.
    const std::size_t firstPending = pending_.size();
    std::unique_ptr<GameObject> root;
    try {
        const CopyCount count(*this, def.name);
        root = build(*def.tree, "", 0);
        scopePending(firstPending, nullptr, root.get());
        // The copy is not yet in the scene, so its own objects are found through the scope, and
        // other paths fall back to the scene.
        resolveAll();
        checkInputNames();
    } catch (const nlohmann::json::exception& e) {
        fail(currentPath_, std::string("the JSON library refused a value: ") + e.what());
    }
    file_ = savedFile;
    return root;
}

std::unique_ptr<GameObject> ObjectBuilder::build(const nlohmann::json& desc, const std::string& parentPath,
                                                 int depth)
{
    const std::string where = parentPath.empty() ? "(top level)" : parentPath;
    if (!desc.is_object()) {
        fail(where, fmt::format("an object description must be a JSON object, found {}", jsonExcerpt(desc)));
    }
    // Each child level and each template step adds one to the depth. Depth 64 is still accepted
    // and 65 fails, which ends a template that contains itself.
    if (depth > kMaxDepth) {
        fail(where, "objects or templates nest too deep (a template that contains itself?)");
    }
    // Handled before the name check, because a description that uses a template may leave out the
    // name and keep the template's.
    if (desc.contains("template")) {
        return buildFromTemplate(desc, parentPath, depth);
    }
    const auto name = desc.find("name");
    if (name == desc.end() || !name->is_string() || name->get<std::string>().empty()) {
        fail(where, "an object needs a \"name\" text");
    }
    const std::string& ownName = name->get_ref<const std::string&>();
    // The path is carried along as text because the new object has no parent yet, so its own
    // path() would give just its name.
    const std::string path = parentPath.empty() ? ownName : parentPath + "/" + ownName;
    // Counted before construction, so an object over the limit is never made.
    countNewObject(path);
    auto object = std::make_unique<GameObject>(scene_, name->get<std::string>());
    apply(*object, desc, path, depth);
    return object;
}

std::unique_ptr<GameObject> ObjectBuilder::buildFromTemplate(const nlohmann::json& desc,
                                                             const std::string& parentPath, int depth)
{
    const std::string where = parentPath.empty() ? "(top level)" : parentPath;
    const auto& tmplName = desc["template"];
    if (!tmplName.is_string()) {
        fail(where, fmt::format("\"template\" must be a template name, found {}", jsonExcerpt(tmplName)));
    }
    const TemplateDef* def = templates().find(tmplName.get<std::string>());
    if (!def) {
        fail(where, fmt::format("there is no template named '{}'", tmplName.get<std::string>()));
    }
    // The template's own references resolve against its copy.
    GameObject* outerScope = scope_;
    const std::string outerFile = file_;
    file_ = def->file;
    const std::size_t firstPending = pending_.size();
    // Lives to the end of this function, so objects that the outer description adds to the copy
    // count towards its limit too.
    const CopyCount count(*this, def->name);
    auto object = build(*def->tree, "", depth + 1);
    // References from the template's tree still carry the outer scope and now get this copy as
    // theirs. Those of templates nested inside already have their own copy and are left alone.
    scopePending(firstPending, outerScope, object.get());
    // From here the text of the outer file is read: its references look inside the copy first, and
    // its errors name the outer file again.
    scope_ = object.get();
    file_ = outerFile;

    if (const auto name = desc.find("name"); name != desc.end()) {
        if (!name->is_string() || name->get<std::string>().empty()) {
            fail(where, "\"name\" must be a non-empty text");
        }
        // Renamed before apply, so the path in errors and the paths of children use the new name.
        object->setName(name->get<std::string>());
    }
    apply(*object, desc, parentPath.empty() ? object->name() : parentPath + "/" + object->name(), depth);
    scope_ = outerScope;
    return object;
}

// Serves new objects, template copies and children of copies alike. A key that is absent leaves
// the present value, which is what lets a description override just a part of a template.
void ObjectBuilder::apply(GameObject& object, const nlohmann::json& desc, const std::string& path, int depth)
{
    for (const auto& [key, value] : desc.items()) {
        if (!kObjectKeys.count(key)) {
            fail(path, fmt::format("unknown key \"{}\"", key));
        }
    }
    try {
        if (const auto tag = desc.find("tag"); tag != desc.end()) {
            if (!tag->is_string()) {
                throw FieldError("\"tag\" must be a text");
            }
            object.setTag(tag->get<std::string>());
        }
        if (const auto layer = desc.find("layer"); layer != desc.end()) {
            // The range is tested on the wide value, so 4294967296 is refused and not narrowed to
            // 0 by the later int conversion.
            if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31) {
                throw FieldError(
                    fmt::format("\"layer\" must be a whole number from 0 to 31, found {}", jsonExcerpt(*layer)));
            }
            object.setLayer(layer->get<int>());
        }
        if (const auto active = desc.find("active"); active != desc.end()) {
            if (!active->is_boolean()) {
                throw FieldError("\"active\" must be true or false");
            }
            // Written directly and not through setActive, so building runs no activation
            // callbacks.
            object.active_ = active->get<bool>();
        }
        if (const auto p = desc.find("position"); p != desc.end()) {
            object.transform().setLocalPosition(readVec3(*p, "\"position\""));
        }
        if (const auto r = desc.find("rotation"); r != desc.end()) {
            object.transform().setLocalEulerAngles(readVec3(*r, "\"rotation\""));
        }
        if (const auto s = desc.find("scale"); s != desc.end()) {
            object.transform().setLocalScale(s->is_number() ? Vec3(s->get<float>()) : readVec3(*s, "\"scale\""));
        }
    } catch (const FieldError& e) {
        // The value readers do not know the object, so its path and the file are added here.
        fail(path, e.what());
    }

    if (const auto components = desc.find("components"); components != desc.end()) {
        if (!components->is_array()) {
            fail(path, "\"components\" must be an array");
        }
        for (const auto& c : *components) {
            applyComponent(object, c, path);
        }
    }
    if (const auto children = desc.find("children"); children != desc.end()) {
        applyChildren(object, *children, path, depth);
    }
}

void ObjectBuilder::countNewObject(const std::string& path)
{
    // Tested before the new object exists: when the scene already holds the maximum, one more is
    // refused.
    if (scene_.objectCount() >= SceneDataLimits::kMaxObjectsPerScene) {
        fail(path, fmt::format("the scene would hold more than {} objects", SceneDataLimits::kMaxObjectsPerScene));
    }
    ++made_;
    // If 10 objects were made before the copy began, copyStart_ is 10; its first object raises
    // made_ to 11, and the difference of 1 is the copy's size so far.
    if (copyName_ && made_ - copyStart_ > SceneDataLimits::kMaxObjectsPerCopy) {
        fail(path, fmt::format("a copy of template '{}' would make more than {} objects", *copyName_,
                                SceneDataLimits::kMaxObjectsPerCopy));
    }
}

// Only the outermost copy counts: it holds every copy made inside it.
ObjectBuilder::CopyCount::CopyCount(ObjectBuilder& builder, const std::string& templateName) : builder_(builder)
{
    // A copy name that is already set means an outer copy is counting, so this one leaves the
    // start mark alone.
    if (!builder_.copyName_) {
        builder_.copyName_ = templateName;
        builder_.copyStart_ = builder_.made_;
        outermost_ = true;
    }
}

ObjectBuilder::CopyCount::~CopyCount()
{
    // Runs on an exception too, so a failed copy does not leave its name behind for the next one.
    if (outermost_) {
        builder_.copyName_.reset();
    }
}

void ObjectBuilder::applyComponent(GameObject& object, const nlohmann::json& desc, const std::string& path)
{
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
        fail(path, fmt::format("a component needs a \"type\" text, found {}", jsonExcerpt(desc)));
    }
    const std::string typeName = desc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        fail(path, fmt::format("unknown component type '{}'", typeName));
    }
    // Over a template, a component of a type the copy has already is adjusted, not added.
    Component* component = object.getComponent(typeName);
    // The lookup goes by type name, so two entries of one type on the same object also end up in
    // one component, the later values winning.
    if (!component) {
        component = object.addComponentObject(type->create());
    }
    for (const auto& item : desc.items()) {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // "type" and "enabled" are taken before the field lookup, so a component field with either
        // name could not be set from scene data.
        if (key == "type") {
            continue;
        }
        if (key == "enabled") {
            if (!value.is_boolean()) {
                fail(path, fmt::format("{}: \"enabled\" must be true or false", typeName));
            }
            component->enabled_ = value.get<bool>();
            continue;
        }
        const FieldInfo* field = type->findField(key);
        if (!field) {
            fail(path, fmt::format("{} has no field '{}'", typeName, key));
        }
        // A field set again drops the references its earlier value asked for.
        std::erase_if(pending_, [&](const Pending& p) { return p.component == component && p.field == key; });
        // Noted for resolveLater, which the reader may call. Dropping old references has to come
        // before the read, or it would also drop the one just queued.
        currentComponent_ = component;
        currentField_ = key;
        currentPath_ = path;
        try {
            field->read(*component, value, *this);
        } catch (const FieldError& e) {
            // A reader may quote a whole JSON value, so its text is clipped before it goes into
            // the error.
            fail(path, fmt::format("{}.{} ({}): {}", typeName, key, field->typeName,
                                   clippedText(e.what(), kMaxProblemLength)));
        }
    }
    currentComponent_ = nullptr;
    noteInputUser(*component);
}

void ObjectBuilder::noteInputUser(Component& component)
{
    if (component.type().inputUses().empty()) {
        return;
    }
    // The index stored is the size before the append, which is where the new entry will sit. A
    // component seen again, as when an override adjusts it, keeps its entry but takes the current
    // file, so a fault is reported against the file that touched it last.
    const auto [at, fresh] = inputUserAt_.try_emplace(&component, inputUsers_.size());
    if (fresh) {
        inputUsers_.emplace_back(&component, file_);
    } else {
        inputUsers_[at->second].second = file_;
    }
}

void ObjectBuilder::checkInputNames() const
{
    const InputMap& map = scene_.engine().input().map();
    for (const auto& [component, file] : inputUsers_) {
        for (const InputUse& use : component->type().inputUses()) {
            // The name is read from the finished component, so one that an override has replaced
            // is not judged by its old value. An empty fault text means the name is accepted.
            const std::string fault = map.fault(use, use.name(*component));
            if (!fault.empty()) {
                throw SceneError(file, component->gameObject().path(),
                                 fmt::format("{} {}", component->type().name(), fault));
            }
        }
    }
}

void ObjectBuilder::applyChildren(GameObject& object, const nlohmann::json& children, const std::string& path,
                                  int depth)
{
    if (!children.is_array()) {
        fail(path, "\"children\" must be an array");
    }
    for (const auto& childDesc : children) {
        // Over a template, a child described by name only adjusts the copy's child.
        if (childDesc.is_object() && !childDesc.contains("template") && childDesc.contains("name") &&
            childDesc["name"].is_string()) {
            // Only a direct child with that name is adjusted. A description with a "template" key
            // skips this and adds a new child, even if the name is taken.
            if (GameObject* existing = object.child(childDesc["name"].get<std::string>())) {
                apply(*existing, childDesc, path + "/" + existing->name(), depth + 1);
                continue;
            }
        }
        auto child = build(childDesc, path, depth + 1);
        // Linked by hand and not through setParent: the position read is already local, so no
        // world pose is to be kept. The structure version must therefore be raised here as well.
        child->parent_ = &object;
        object.children_.push_back(std::move(child));
        ++GameObject::structureVersion_;
    }
}

void ObjectBuilder::scopePending(std::size_t from, GameObject* outer, GameObject* root)
{
    for (std::size_t i = from; i < pending_.size(); ++i) {
        // Only entries still in the outer scope are rebound; an entry with another scope was
        // claimed by an inner copy.
        if (pending_[i].scope == outer) {
            pending_[i].scope = root;
        }
    }
}

void ObjectBuilder::resolveLater(std::string path, std::function<void(GameObject&)> assign)
{
    // The file, field and scope are stored with the entry because the members will have moved on
    // by the time it is resolved.
    pending_.push_back(Pending{file_, currentComponent_, currentField_, currentPath_, scope_, std::move(path),
                               std::move(assign)});
}

GameObject* ObjectBuilder::lookUp(const Pending& p) const
{
    if (p.scope) {
        // "." names the root of the copy. Other paths start below that root, so "Bulb" means its
        // direct child, and are tried from the scene if the copy has no match.
        if (p.path == ".") {
            return p.scope;
        }
        if (GameObject* local = p.scope->findChild(p.path)) {
            return local;
        }
    }
    return scene_.findPath(p.path);
}

void ObjectBuilder::resolveAll()
{
    // The queue is taken over whole, so pending_ is empty again even if an entry throws, and a
    // callback could queue more without disturbing this loop.
    std::vector<Pending> work = std::move(pending_);
    pending_.clear();
    for (const Pending& p : work) {
        GameObject* target = lookUp(p);
        const std::string typeName = p.component ? p.component->type().name() : "?";
        if (!target) {
            // In this mode a missing target is skipped, and the field stays none because its
            // reader cleared it. A target that lacks the wanted component still raises an error
            // below.
            if (mode_ == Mode::Structural) {
                continue;
            }
            throw SceneError(p.file, p.objectPath,
                             fmt::format("{}.{} refers to '{}', which does not exist", typeName, p.field, p.path));
        }
        try {
            p.assign(*target);
        } catch (const FieldError& e) {
            throw SceneError(p.file, p.objectPath,
                             fmt::format("{}.{}: {}", typeName, p.field, clippedText(e.what(), kMaxProblemLength)));
        }
    }
}

} // namespace eng
