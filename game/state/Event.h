#pragma once

#include <cstddef>
#include <vector>

namespace sniper {

// One parameterless event of the hub: an ordered list of subscriptions, each
// a receiver and one of its handler methods.
//
//     EventManager::GamePaused.subscribe<&GameUIManager::GamePaused>(this);
class Event {
public:
    // Appends; the same subscription may be added again and then runs once per copy.
    template <auto Handler, class T> void subscribe(T* receiver)
    {
        subscriptions_.push_back({receiver, &call<T, Handler>});
    }

    // Removes the last copy of that subscription; nothing if there is none.
    template <auto Handler, class T> void unsubscribe(T* receiver)
    {
        remove({receiver, &call<T, Handler>});
    }

    // Calls the subscriptions the list holds when the raise begins, in order,
    // each to completion. Changes made by a handler count from the next raise.
    // In play an event has one subscriber (the screen manager), so that case
    // is inline and copies nothing but the one subscription.
    void raise() const
    {
        if (subscriptions_.size() == 1) {
            const Subscription only = subscriptions_.front();
            only.invoke(only.receiver);
            return;
        }
        raiseAll();
    }

    std::size_t size() const { return subscriptions_.size(); }
    void clear() { subscriptions_.clear(); }

private:
    struct Subscription {
        void* receiver;
        void (*invoke)(void*);
        bool operator==(const Subscription&) const = default;
    };

    template <class T, auto Handler> static void call(void* receiver) { (static_cast<T*>(receiver)->*Handler)(); }

    void raiseAll() const;
    void remove(const Subscription& subscription);

    std::vector<Subscription> subscriptions_;
};

} // namespace sniper
