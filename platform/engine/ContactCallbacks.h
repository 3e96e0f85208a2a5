#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Component.h"

namespace eng {

// The contact callbacks a component type overrides. Physics delivers a herd's
// thousands of trigger stays every step, and most objects they reach hold no
// component that does anything with them; knowing which types listen lets the
// delivery pass those objects by without visiting their components.
enum ContactCallback : std::uint8_t {
    kTriggerEnteredCallback = 1,
    kTriggerStayedCallback = 2,
    kTriggerExitedCallback = 4,
    kCollisionEnteredCallback = 8,
    kAllContactCallbacks = 15,
};

namespace detail {

// Derived from T only to name its callbacks: a pointer to a callback T does
// not override still has Component's type.
template <class T> struct ContactProbe : T {
    template <class Method> static constexpr bool inherited(Method)
    {
        return std::is_same_v<Method, void (Component::*)(Collider&)> ||
               std::is_same_v<Method, void (Component::*)(const Collision&)>;
    }

    static constexpr std::uint8_t callbacks()
    {
        std::uint8_t mask = 0;
        mask |= inherited(&ContactProbe::onTriggerEntered) ? 0 : kTriggerEnteredCallback;
        mask |= inherited(&ContactProbe::onTriggerStayed) ? 0 : kTriggerStayedCallback;
        mask |= inherited(&ContactProbe::onTriggerExited) ? 0 : kTriggerExitedCallback;
        mask |= inherited(&ContactProbe::onCollisionEntered) ? 0 : kCollisionEnteredCallback;
        return mask;
    }
};

} // namespace detail

template <class T> constexpr std::uint8_t contactCallbacksOf()
{
    if constexpr (std::is_final_v<T>) {
        return kAllContactCallbacks; // cannot be probed, so it may listen to any
    } else {
        return detail::ContactProbe<T>::callbacks();
    }
}

} // namespace eng
