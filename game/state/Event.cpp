#include "game/state/Event.h"

#include <algorithm>
#include <array>

namespace sniper {

namespace {
// A few subscribers are copied onto the stack rather than the heap.
constexpr std::size_t kInlineSnapshot = 4;
}

void Event::raiseAll() const
{
    // A snapshot: handlers may subscribe, unsubscribe or raise this same event.
    const std::size_t count = subscriptions_.size();
    if (count <= kInlineSnapshot) {
        std::array<Subscription, kInlineSnapshot> snapshot{};
        std::copy(subscriptions_.begin(), subscriptions_.end(), snapshot.begin());
        for (std::size_t i = 0; i < count; ++i) {
            snapshot[i].invoke(snapshot[i].receiver);
        }
        return;
    }
    const std::vector<Subscription> snapshot = subscriptions_;
    for (const Subscription& s : snapshot) {
        s.invoke(s.receiver);
    }
}

void Event::remove(const Subscription& subscription)
{
    const auto last = std::find(subscriptions_.rbegin(), subscriptions_.rend(), subscription);
    if (last != subscriptions_.rend()) {
        subscriptions_.erase(std::next(last).base());
    }
}

} // namespace sniper
