#pragma once

#include <memory>
#include <string>

#include "platform/ad_services.h"
#include "platform/engine/scene/Component.h"

namespace sniper {

// The one door from the game to the four ad services ("AdsManager" in scene
// files). When created it becomes the instance and starts the banner
// service; when it starts it requests the banner and an interstitial, starts
// the other services and shows the banner. Menus and mission screens call
// its operations through `instance()`; every operation is also a method that
// scene buttons can bind.
//
// Scene fields (all text unless said; ids and links are set per scene):
//   AppAndroidId           the banner service's app id
//   BannerAndroidId        the banner's ad-unit id (default empty)
//   InterstitialAndroidId  the interstitial's ad-unit id (default empty)
//   VideoAd_AndroidId      the video service's game id (default empty)
//   rateUsLink             page opened by RateUs
//   moreAppsLink           page opened by MoreApps
//   privacyPolicyLink      page opened by PrivacyPolicy
//   isHandleEvents         bool, default false: the interstitial handlers are
//                          attached; leave it unset, the component sets it
//   isHandleLocationAdEvent  bool, default false: likewise for the
//                          location-ad callbacks
// Links must be http or https addresses; anything else is refused with an
// error line.
class AdsManager : public eng::Component {
public:
    AdsManager();

    // The last AdsManager created, or nullptr when there is none or it has
    // been removed: a removed one is never called through.
    static AdsManager* instance();

    std::string AppAndroidId;
    std::string BannerAndroidId;
    std::string InterstitialAndroidId;
    std::string VideoAd_AndroidId;
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string privacyPolicyLink;

    // Shared by every AdsManager of the app run: the one banner, created by
    // the first request and kept, and the interstitial requested last.
    static std::shared_ptr<eng::BannerView> bannerView;
    static std::shared_ptr<eng::InterstitialAd> interstitial;

    // Per component: the handlers have been attached by this component.
    bool isHandleEvents = false;
    bool isHandleLocationAdEvent = false;

    void InitAllAds();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    // Shows the interstitial if it has loaded; either way requests the next.
    void ShowInterstitial();
    void InitVideoAd();
    // Shows the video service's default placement if ready, then starts it again.
    void ShowVideoAd();
    // Shows the placement "rewardedVideo"; its result goes to HandleShowResult.
    void ShowRewardedVideo_Video_Callback();
    // A finished video pays 100 into the stored "cash".
    void HandleShowResult(eng::ShowResult result);
    void InitPreloadAd();
    void ShowPreloadAd();
    void InitPreloadAdRewardedVideo();
    void ShowPreloadAdRewardedVideo();
    // True when a rewarded ad can be shown now; when not, starts loading one
    // on both services.
    bool CheckRewardedVideoIsAvailable();
    // A rewarded ad of the preload service, else the video service's default
    // placement. Pays nothing.
    void ShowPreloadAd_video_RewardedVideo();
    void SetLocationAdEvents();
    void ShowLocationAd();
    // Hides and destroys the banner and destroys the interstitial; the shared
    // references stay.
    void DestroyAllAds();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();

    void HandleOnAdLoaded(const std::string& args);
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened(const std::string& args);
    void HandleOnAdClosed(const std::string& args);
    void HandleOnAdLeavingApplication(const std::string& args);

    void didInitialize(bool status);
    void didFailToLoadInterstitial(const std::string& location, const std::string& error);
    void didDismissInterstitial(const std::string& location);
    void didCloseInterstitial(const std::string& location);
    void didClickInterstitial(const std::string& location);
    void didCacheInterstitial(const std::string& location);

    // What scene buttons bind in place of CheckRewardedVideoIsAvailable and
    // HandleShowResult: bound methods return nothing and take at most an int
    // (0 failed, 1 skipped, 2 finished; any other number does nothing).
    void checkRewardedVideoFromScene();
    void handleShowResultCode(int result);

    // Forgets the shared banner, interstitial and instance. The game never
    // does this; tests start each case from a fresh app run with it.
    static void resetSharedState();

protected:
    void onCreated() override;
    void onStarted() override;
    void onRemoved() override;

private:
    eng::AdServices& services() const;
    void openLink(const std::string& link);
    // Wraps a handler so that it does nothing once this component is gone:
    // the services may outlive it and still fire.
    template <class... Args> std::function<void(Args...)> guarded(void (AdsManager::*handler)(Args...));

    static AdsManager* instance_;
    // Points at this component while it lives; handlers hold it weakly.
    std::shared_ptr<AdsManager*> self_;
};

} // namespace sniper
