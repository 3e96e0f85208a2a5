/*
 * Links a reference to its object here, where GameObject is a complete type.
 */
#include "platform/engine/scene/ObjectRef.h"

#include "platform/engine/scene/GameObject.h"

namespace eng {

ObjectRef::ObjectRef(GameObject* object) : link_(object ? object->referent_.link(object) : RefLink{}) {}

} // namespace eng
