#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// The component form of the mission state ("_Constants") that a scene may
// carry. It does nothing: the state itself is the engine's (Constants).
class ConstantsComponent : public eng::Component {};

} // namespace sniper
