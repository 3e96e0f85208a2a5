#pragma once

#include <cstddef>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/RefLink.h"

namespace eng {

// A reference to a component that cannot dangle: it reads as none once the
// component is removed, on its own or with its object. Components' fields
// and their own references to other components hold these.
//
//     eng::ComponentRef<eng::Text> label;  // a field: "label": "Canvas/Label"
//     if (eng::Text* t = label.get()) t->text = "Ready";
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component) : link_(linkTo(component)) {}
    ComponentRef(T& component) : ComponentRef(&component) {}

    // The component, or nullptr when there is none or it has been removed.
    T* get() const { return static_cast<T*>(static_cast<Component*>(link_.get())); }
    // Only for a reference just checked: a removed component gives nullptr.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return link_.get() != nullptr; }
    void reset() { link_ = RefLink{}; }

    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ComponentRef& a, const T* b) { return a.get() == b; }

private:
    // A component already marked removed is gone for new references too.
    static RefLink linkTo(T* component)
    {
        Component* c = component;
        if (!c || ComponentCalls::isRemoved(*c)) {
            return {};
        }
        return c->referent_.link(c);
    }

    RefLink link_;
};

} // namespace eng
