#pragma once

#include <string_view>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace sniper {

// Components of the kit's enemies and of the game's other parts that the
// shot reaches by their registered names, on an object or its nearest
// ancestor that has one.
eng::Component* componentInParentNamed(const eng::GameObject& object, std::string_view typeName);

} // namespace sniper
