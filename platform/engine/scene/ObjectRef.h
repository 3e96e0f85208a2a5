#pragma once

#include <cstddef>

#include "platform/engine/scene/RefLink.h"

namespace eng {

class GameObject;

// A reference to a scene object that cannot dangle: it reads as none once
// the object is removed (on its own, with an ancestor, or with its scene).
// Scene fields, message arguments and components' own references to other
// objects hold these instead of plain pointers.
//
//     eng::ObjectRef door;                 // a field: "door": "House/Door"
//     if (eng::GameObject* d = door.get()) d->setActive(false);
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    // The object, or nullptr when there is none or it has been removed.
    GameObject* get() const { return static_cast<GameObject*>(link_.get()); }
    // Only for a reference just checked: a removed object gives nullptr.
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { link_ = RefLink{}; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

private:
    RefLink link_;
};

} // namespace eng
