#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/scene/Component.h"

namespace eng {

// Which callbacks a component type overrides, worked out at compile time.
// A herd has thousands of components and most do nothing in most callbacks:
// knowing which types listen lets the engine's passes go by the rest
// without visiting them.

// Physics delivers thousands of trigger stays every step, most of them to
// objects that do nothing with them.
enum ContactCallback : std::uint8_t {
    kTriggerEnteredCallback = 1,
    kTriggerStayedCallback = 2,
    kTriggerExitedCallback = 4,
    kCollisionEnteredCallback = 8,
    kAllContactCallbacks = 15,
};

// The scene's passes over its components, each frame or physics step.
enum FrameCallback : std::uint8_t {
    kFrameCallback = 1,
    kPhysicsStepCallback = 2,
    kAfterFrameCallback = 4,
    kInterfaceCallback = 8,
    kAllFrameCallbacks = 15,
};

namespace detail {

// Derived from T only to name its callbacks: a pointer to a callback T does
// not override still has Component's type.
template <class T> struct CallbackProbe : T {
    template <class Method> static constexpr bool inherited(Method)
    {
        return std::is_same_v<Method, void (Component::*)(Collider&)> ||
               std::is_same_v<Method, void (Component::*)(const Collision&)> ||
               std::is_same_v<Method, void (Component::*)()> || std::is_same_v<Method, void (Component::*)(Gui&)>;
    }

    static constexpr std::uint8_t contactCallbacks()
    {
        std::uint8_t mask = 0;
        mask |= inherited(&CallbackProbe::onTriggerEntered) ? 0 : kTriggerEnteredCallback;
        mask |= inherited(&CallbackProbe::onTriggerStayed) ? 0 : kTriggerStayedCallback;
        mask |= inherited(&CallbackProbe::onTriggerExited) ? 0 : kTriggerExitedCallback;
        mask |= inherited(&CallbackProbe::onCollisionEntered) ? 0 : kCollisionEnteredCallback;
        return mask;
    }

    static constexpr std::uint8_t frameCallbacks()
    {
        std::uint8_t mask = 0;
        mask |= inherited(&CallbackProbe::onFrame) ? 0 : kFrameCallback;
        mask |= inherited(&CallbackProbe::onPhysicsStep) ? 0 : kPhysicsStepCallback;
        mask |= inherited(&CallbackProbe::onAfterFrame) ? 0 : kAfterFrameCallback;
        mask |= inherited(&CallbackProbe::onInterface) ? 0 : kInterfaceCallback;
        return mask;
    }
};

} // namespace detail

template <class T> constexpr std::uint8_t contactCallbacksOf()
{
    if constexpr (std::is_final_v<T>) {
        return kAllContactCallbacks; // cannot be probed, so it may listen to any
    } else {
        return detail::CallbackProbe<T>::contactCallbacks();
    }
}

template <class T> constexpr std::uint8_t frameCallbacksOf()
{
    if constexpr (std::is_final_v<T>) {
        return kAllFrameCallbacks;
    } else {
        return detail::CallbackProbe<T>::frameCallbacks();
    }
}

} // namespace eng
