/*
 * Links a reference to the object's own referent_, or leaves it empty for a null pointer.
 */
#include "platform/engine/ObjectRef.h"

#include "platform/engine/GameObject.h"

namespace eng {

ObjectRef::ObjectRef(GameObject* object) : link_(object ? object->referent_.link(object) : RefLink{}) {}

} // namespace eng
