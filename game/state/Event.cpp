#include "game/state/Event.h"

#include <algorithm>
#include <array>

namespace sniper {

namespace {
// In play an event has at most one subscriber, so a raise copies onto the stack.
constexpr std::size_t kInlineSnapshot = 4;
}

void Event::raise() const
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
