#pragma once

#include <functional>
#include <vector>

#include "platform/ad_services.h"
#include "platform/ad_services/SimulatedAdServices.h"

namespace eng {

// What a SimulatedAdServices and the objects it made share. Objects keep a
// weak hold on it, so one kept past its services does nothing.
struct SimulatedAdState {
    SimulatedAdConfig config;
    std::vector<std::function<void()>> nextFrame;
    std::vector<LocationAdCallbacks> locationCallbacks;

    void later(std::function<void()> delivery) { nextFrame.push_back(std::move(delivery)); }
};

} // namespace eng
