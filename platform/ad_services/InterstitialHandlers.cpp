/*
 * Keeps one handler list per interstitial event, using the event's enumerator value as the index.
 * Values outside the table are ignored when adding or firing and count as zero.
 */
#include "platform/ad_services/InterstitialHandlers.h"

namespace eng {

std::string_view interstitialEventName(InterstitialEvent event)
{
    switch (event) {
    case InterstitialEvent::Loaded: return "loaded";
    case InterstitialEvent::FailedToLoad: return "failedToLoad";
    case InterstitialEvent::Opening: return "opening";
    case InterstitialEvent::Closed: return "closed";
    case InterstitialEvent::LeavingApplication: return "leavingApplication";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

void InterstitialHandlers::add(InterstitialEvent event, AdEventHandler handler)
{
    const auto i = static_cast<std::size_t>(event);
    // Empty handlers are dropped here because calling an empty std::function throws, which lets
    // fire call each entry unchecked.
    if (i < kEvents && handler) {
        handlers_[i].push_back(std::move(handler));
    }
}

void InterstitialHandlers::fire(InterstitialEvent event, const std::string& text) const
{
    const auto i = static_cast<std::size_t>(event);
    if (i >= kEvents) {
        return;
    }
    // Adding to the live list during the loop could reallocate it and invalidate the iterators.
    const auto snapshot = handlers_[i];
    for (const auto& handler : snapshot) {
        handler(text);
    }
}

int InterstitialHandlers::count(InterstitialEvent event) const
{
    const auto i = static_cast<std::size_t>(event);
    return i < kEvents ? static_cast<int>(handlers_[i].size()) : 0;
}

} // namespace eng
