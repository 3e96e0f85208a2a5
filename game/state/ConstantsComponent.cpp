/*
 * Registers the empty component under "_Constants", the name scenes use.
 */
#include "game/state/ConstantsComponent.h"

#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {
const eng::Registration<ConstantsComponent> registration("_Constants");
}

} // namespace sniper
