#include "game/player/KitLookups.h"

#include <functional>

namespace sniper {

eng::Component* componentInParentNamed(const eng::GameObject& object, std::string_view typeName)
{
    for (const eng::GameObject* o = &object; o; o = o->parent()) {
        if (eng::Component* c = o->getComponent(typeName)) {
            return c;
        }
    }
    return nullptr;
}

namespace {
bool within(const eng::GameObject& node, const eng::GameObject* wanted)
{
    if (&node == wanted) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (within(*child, wanted)) {
            return true;
        }
    }
    return false;
}
} // namespace

bool isInScene(const eng::Scene& scene, const eng::GameObject* object)
{
    if (!object) {
        return false;
    }
    for (const auto& root : scene.roots()) {
        if (within(*root, object)) {
            return !object->isRemovalPending();
        }
    }
    return false;
}

} // namespace sniper
