#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_services.h"

namespace testing_support {

class ScriptedInterstitial;

// What a ScriptedAdServices and the objects it made share. The objects keep
// only a weak hold on it, so an object that outlives its services (a banner
// kept in a static) goes quiet instead of dangling.
struct ScriptedAdState {
    std::vector<std::string> calls;

    bool interstitialLoaded = false;
    bool videoReady = false;
    bool preloadReady = false;
    bool incentivisedReady = false;
    std::optional<eng::ShowResult> rewardedResult;

    int bannersCreated = 0;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::vector<eng::LocationAdCallbacks> locationCallbacks;
    std::vector<std::function<void(eng::ShowResult)>> pendingResults;

    void record(std::string line) { calls.push_back(std::move(line)); }
};

} // namespace testing_support
