#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_services.h"

namespace eng {

// "loaded", "failedToLoad", "opening", "closed", "leavingApplication".
std::string_view interstitialEventName(InterstitialEvent event);

// The handlers added to one interstitial, kept per event in the order added.
class InterstitialHandlers {
public:
    void add(InterstitialEvent event, AdEventHandler handler);
    // Calls a copy of the list, so a handler may add handlers without
    // disturbing this round.
    void fire(InterstitialEvent event, const std::string& text) const;
    int count(InterstitialEvent event) const;

private:
    static constexpr std::size_t kEvents = 5;
    std::array<std::vector<AdEventHandler>, kEvents> handlers_;
};

} // namespace eng
