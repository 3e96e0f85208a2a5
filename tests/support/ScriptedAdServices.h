#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_services.h"
#include "tests/support/ScriptedInterstitial.h"

namespace testing_support {

struct ScriptedAdState;

// A test double of the four services. Every call is recorded, in order, as a
// readable line:
//
//   banner.initialize(app-1)            banner.createBanner(unit-1, smart, top)
//   banner#1.load(request) / show() / hide() / destroy()
//   banner.createInterstitial(unit-2)   interstitial#1.load(request)
//   interstitial#1.subscribe(loaded) / isLoaded() / show() / destroy()
//   video.initialize(game-1)            video.isReady()
//   video.show()                        video.show(rewardedVideo)
//   preload.initialize()                preload.preloadInterstitial()
//   preload.hasPreloadedInterstitial()  preload.showInterstitial()
//   preload.loadIncentivised()          preload.isIncentivisedReady()
//   preload.showIncentivised()
//   location.attachCallbacks()          location.showInterstitial(Default)
//
// Nothing is ready until the test says so, and no callback fires by itself.
class ScriptedAdServices : public eng::AdServices {
public:
    ScriptedAdServices();
    ~ScriptedAdServices() override;
    ScriptedAdServices(const ScriptedAdServices&) = delete;
    ScriptedAdServices& operator=(const ScriptedAdServices&) = delete;

    eng::BannerAdService& banner() override { return *banner_; }
    eng::VideoAdService& video() override { return *video_; }
    eng::PreloadAdService& preload() override { return *preload_; }
    eng::LocationAdService& locationAds() override { return *locationAds_; }

    const std::vector<std::string>& calls() const;
    void clearCalls();

    // What every interstitial made here reports from isLoaded.
    void setInterstitialLoaded(bool loaded);
    void setVideoReady(bool ready);
    void setPreloadReady(bool ready);
    void setIncentivisedReady(bool ready);

    // With a result set, a show of a named placement reports it at once.
    // Without one the result waits for deliverRewardedResult.
    void setRewardedResult(std::optional<eng::ShowResult> result);
    // Reports `result` to every show still waiting; returns how many there were.
    int deliverRewardedResult(eng::ShowResult result);

    int bannersCreated() const;
    // In the order they were made; the test fires their events.
    const std::vector<std::shared_ptr<ScriptedInterstitial>>& interstitials() const;

    // Each fires to every set of callbacks attached so far.
    int locationCallbackSets() const;
    void fireDidInitialize(bool status);
    void fireDidFailToLoadInterstitial(const std::string& location, const std::string& error);
    void fireDidDismissInterstitial(const std::string& location);
    void fireDidCloseInterstitial(const std::string& location);
    void fireDidClickInterstitial(const std::string& location);
    void fireDidCacheInterstitial(const std::string& location);

private:
    template <class F> void forEachLocationSet(F call) const;

    std::shared_ptr<ScriptedAdState> state_;
    std::unique_ptr<eng::BannerAdService> banner_;
    std::unique_ptr<eng::VideoAdService> video_;
    std::unique_ptr<eng::PreloadAdService> preload_;
    std::unique_ptr<eng::LocationAdService> locationAds_;
};

} // namespace testing_support
