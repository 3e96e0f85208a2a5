/*
 * Climbs from an object through its parents and returns the first component found under a
 * registered name.
 */
#include "game/player/KitLookups.h"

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

} // namespace sniper
