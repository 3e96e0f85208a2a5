/*
 * Carries the objects of a scene through their life: linked into a tree, brought live, started,
 * called in each pass, removed and freed. The root list and the child lists own the objects, while
 * the component lists and removal queues hold plain pointers. A registered component waits in
 * newComponents_ until the next pass merges it, so a callback that adds components does not
 * lengthen the walk it runs in. Destroy calls only fill queues or go to the scheduler;
 * applyRemovals then works in a fixed order: callbacks, purging the lists, freeing.
 */
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name, std::filesystem::path sourceFile)
    : engine_(&engine), name_(std::move(name)), sourceFile_(std::move(sourceFile))
{
}

Scene::~Scene()
{
    // Objects and their components go first; the scheduler then frees the
    // frames of routines that never finished, which only refer to them.
    roots_.clear();
}

// Takes ownership and clears the parent link, so a tree detached from elsewhere can be passed in
// as it is.
GameObject& Scene::addRoot(std::unique_ptr<GameObject> object)
{
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
    ++GameObject::structureVersion_;
    return *roots_.back();
}

// Hands ownership of the root back to the caller; an object that is not a root gives nullptr and
// changes nothing.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) {
        return nullptr;
    }
    // The pointer is moved out first, since erasing a slot that still owned the object would free
    // it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    ++GameObject::structureVersion_;
    return owned;
}

GameObject& Scene::createObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the move below: the object keeps its address when its owner changes, but
    // `object` itself is empty afterwards.
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
        ++GameObject::structureVersion_;
    } else {
        addRoot(std::move(object));
    }
    // In a scene that is not live yet the object is only linked; goLive registers it later with
    // the rest of its tree.
    if (live_) {
        bringLive(ref);
    }
    return ref;
}

// Works in two steps: the whole tree is marked live and registered, and only then is activation
// passed down. The first activation callback therefore finds its siblings and children registered
// already. A tree that is inactive is registered all the same, but gets no activation here.
void Scene::bringLive(GameObject& object)
{
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.live_ = true;
        for (auto& c : o.components_) {
            registerComponent(*c);
        }
        for (auto& child : o.children_) {
            mark(*child);
        }
    };
    mark(object);
    if (object.activeInHierarchy()) {
        object.propagateActivation(true);
    }
}

GameObject* Scene::instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                               GameObject* parent)
{
    return instantiate(std::string_view(tmpl.name), position, rotation, parent);
}

// Looks up, builds, names, links, places and only then brings the copy live. A SceneError from the
// build is logged and becomes nullptr; other exceptions pass through to the caller.
GameObject* Scene::instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                               GameObject* parent)
{
    const TemplateDef* def = engine_->templates().find(templateName);
    if (!def) {
        Log::error(fmt::format("{}: no template named '{}'", sourceFile_.string(), templateName));
        return nullptr;
    }
    std::unique_ptr<GameObject> copy;
    try {
        copy = ObjectBuilder(*this, def->file).buildTemplateCopy(*def);
    } catch (const SceneError& e) {
        Log::error(e.what());
        return nullptr;
    }
    copy->setName(copy->name() + "(Clone)");
    GameObject& ref = *copy;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        ++GameObject::structureVersion_;
    } else {
        addRoot(std::move(copy));
    }
    // Set before bringLive, so that activation callbacks see the copy where the caller wanted it.
    ref.transform().setPosition(position);
    ref.transform().setRotation(rotation);
    if (live_) {
        bringLive(ref);
    }
    return &ref;
}

// A positive delay goes to the scheduler; zero or less queues the object for the next
// applyRemovals. The flag keeps a second call from queueing the same object again.
void Scene::destroy(GameObject& object, float delay)
{
    if (delay > 0.0f) {
        scheduler_.removeLater(object, delay, engine_->time());
        return;
    }
    if (!object.removalPending_) {
        object.removalPending_ = true;
        pendingRemovals_.push_back(&object);
    }
}

void Scene::destroy(Component& component)
{
    // Components are searched for in the queue itself, so asking twice for the same one leaves a
    // single entry.
    if (std::find(pendingComponentRemovals_.begin(), pendingComponentRemovals_.end(), &component) ==
        pendingComponentRemovals_.end()) {
        pendingComponentRemovals_.push_back(&component);
    }
}

// Goes depth first, a parent before its children and roots in order. A false from `fn` travels up
// through each level and ends the whole walk, not just that branch. `fn` must not add or free
// objects, as that would invalidate the loops over the child and root lists.
void Scene::visit(const std::function<bool(GameObject&)>& fn) const
{
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (!fn(o)) {
            return false;
        }
        for (const auto& c : o.children_) {
            if (!walk(*c)) {
                return false;
            }
        }
        return true;
    };
    for (const auto& r : roots_) {
        if (!walk(*r)) {
            return;
        }
    }
}

GameObject* Scene::findPath(std::string_view path) const
{
    const auto slash = path.find('/');
    // For "A/B/C" this is "A", and "B/C" goes to findChild. Without a slash, substr takes the
    // whole path. Several roots may share a name, so the loop goes on when one of them lacks the
    // rest of the path.
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() == first) {
            GameObject* found = slash == std::string_view::npos ? r.get() : r->findChild(path.substr(slash + 1));
            if (found) {
                return found;
            }
        }
    }
    return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const
{
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() && !o->removalPending_ ? o : nullptr;
    }
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.name() == nameOrPath && o.activeInHierarchy() && !o.removalPending_) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::findWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (o.tag() == tag && o.activeInHierarchy() && !o.removalPending_) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    visit([&](GameObject& o) {
        if (o.tag() == tag && o.activeInHierarchy() && !o.removalPending_) {
            out.push_back(&o);
        }
        // Going on after a match is what gathers them all; the single lookups stop at the first.
        return true;
    });
    return out;
}

void Scene::goLive()
{
    // Set before the walk, because createObject reads it to decide whether a new object must be
    // brought live at once.
    live_ = true;
    // Roots added by callbacks during this walk are brought live by createObject.
    const std::size_t count = roots_.size();
    // Counted by index because a callback may add a root and make the vector reallocate. Without
    // the fixed count such a root would be registered twice.
    for (std::size_t i = 0; i < count; ++i) {
        bringLive(*roots_[i]);
    }
}

// Only queues the component. Duplicates are not looked for, so registering one twice would have it
// called twice in each pass.
void Scene::registerComponent(Component& component) { newComponents_.push_back(&component); }

void Scene::queueStart(Component& component)
{
    if (!ComponentCalls::isStarted(component)) {
        toStart_.push_back(&component);
    }
}

// The size is read again on each turn and entries are reached by index, since a start may append
// to the queue. A component that is inactive when its turn comes is dropped with the rest and
// needs another queueStart.
void Scene::runStarts()
{
    // Starting may queue more starts; they run in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Component& c = *toStart_[i];
        if (!ComponentCalls::isStarted(c) && c.isActiveAndEnabled()) {
            ComponentCalls::started(c);
        }
    }
    toStart_.clear();
}

void Scene::mergeNewComponents()
{
    for (Component* c : newComponents_) {
        // Bit n of the type's mask stands for listeners_[n]: a mask of binary 0101 puts the
        // component in lists 0 and 2. A mask of zero leaves it in components_ alone.
        for (std::size_t pass = 0; pass < listeners_.size(); ++pass) {
            if (c->type().frameCallbacks() & (1u << pass)) {
                listeners_[pass].push_back(c);
            }
        }
    }
    components_.insert(components_.end(), newComponents_.begin(), newComponents_.end());
    newComponents_.clear();
}

std::vector<Component*>& Scene::listenersOf(FrameCallback pass)
{
    // Turns a single bit into its position, so 4 gives list 2. The pass must be one of the four
    // lowest bits; zero would give the width of the integer, far past the array.
    return listeners_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(pass)))];
}

void Scene::forEachComponent(FrameCallback pass, void (*call)(Component&))
{
    mergeNewComponents();
    const std::vector<Component*>& listeners = listenersOf(pass);
    // Fixed after the merge, so only components known by now are visited. Whether each is started
    // and active is tested at its turn, so a callback can still switch off a later one.
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *listeners[i];
        if (ComponentCalls::isStarted(c) && c.isActiveAndEnabled()) {
            call(c);
        }
    }
}

// The same walk as forEachComponent, written out because a plain function pointer cannot carry
// `gui` along.
void Scene::forEachInterface(Gui& gui)
{
    mergeNewComponents();
    const std::vector<Component*>& listeners = listenersOf(kInterfaceCallback);
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *listeners[i];
        if (ComponentCalls::isStarted(c) && c.isActiveAndEnabled()) {
            ComponentCalls::interface(c, gui);
        }
    }
}

// Includes components still waiting for a merge. The result is a separate list, so a caller may go
// through it while the scene's own lists change.
std::vector<Component*> Scene::liveComponents() const
{
    std::vector<Component*> out;
    for (Component* c : components_) {
        if (!ComponentCalls::isRemoved(*c)) {
            out.push_back(c);
        }
    }
    for (Component* c : newComponents_) {
        if (!ComponentCalls::isRemoved(*c)) {
            out.push_back(c);
        }
    }
    return out;
}

void Scene::collectRemoval(GameObject& object, std::vector<Component*>& gone)
{
    for (auto& c : object.components_) {
        if (!ComponentCalls::isRemoved(*c)) {
            gone.push_back(c.get());
        }
    }
    for (auto& child : object.children_) {
        collectRemoval(*child, gone);
    }
}

void Scene::applyRemovals()
{
    // Removal callbacks may ask for more removals; keep going until none are left.
    while (!pendingRemovals_.empty() || !pendingComponentRemovals_.empty()) {
        // The queues are moved out so that callbacks can fill them again for the next round
        // without touching the lists walked here.
        std::vector<GameObject*> objects = std::move(pendingRemovals_);
        std::vector<Component*> gone = std::move(pendingComponentRemovals_);
        pendingRemovals_.clear();
        pendingComponentRemovals_.clear();

        // An object inside another one that goes too is freed with it.
        std::erase_if(objects, [&](GameObject* o) {
            // If A and its grandchild C are both pending, C is dropped here and reached through A
            // instead. Otherwise C would be handled again after A had freed it.
            for (GameObject* p = o->parent_; p; p = p->parent_) {
                if (p->removalPending_) {
                    return true;
                }
            }
            return false;
        });
        for (GameObject* o : objects) {
            collectRemoval(*o, gone);
        }
        for (Component* c : gone) {
            // A component can be listed twice, once by itself and once through its object; its
            // callbacks must run only once.
            if (ComponentCalls::isRemoved(*c)) {
                continue;
            }
            if (c->isActiveAndEnabled() && ComponentCalls::isCreated(*c)) {
                ComponentCalls::disabled(*c);
            }
            // Marked before the callback, so liveComponents already leaves the component out if
            // the callback asks for it.
            ComponentCalls::markRemoved(*c);
            ComponentCalls::removed(*c);
            scheduler_.forget(*c);
        }
        auto isGone = [](Component* c) { return ComponentCalls::isRemoved(*c); };
        // The purge has to come before any freeing, because the test reads each component through
        // its pointer.
        std::erase_if(components_, isGone);
        std::erase_if(newComponents_, isGone);
        for (auto& listeners : listeners_) {
            std::erase_if(listeners, isGone);
        }
        std::erase_if(toStart_, isGone);

        // Free lone removed components, then whole objects.
        for (Component* c : gone) {
            GameObject& owner = c->gameObject();
            if (!owner.removalPending_) {
                std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
                ++GameObject::structureVersion_;
            }
        }
        for (GameObject* o : objects) {
            std::function<void(GameObject&)> forgetTree = [&](GameObject& g) {
                scheduler_.forgetObject(g);
                for (auto& ch : g.children_) {
                    forgetTree(*ch);
                }
            };
            // The scheduler drops its work for the whole tree while the objects still exist, so no
            // timed entry is left pointing at freed memory.
            forgetTree(*o);
            std::unique_ptr<GameObject> owned = o->parent_ ? o->parent_->detachChild(*o) : releaseRoot(*o);
            owned.reset();
        }
    }
}

// Destroying only queues, so roots_ stays unchanged during the loop. The scene remains live until
// the removal callbacks have run.
void Scene::unload()
{
    for (auto& r : roots_) {
        destroy(*r);
    }
    applyRemovals();
    live_ = false;
}

} // namespace eng
