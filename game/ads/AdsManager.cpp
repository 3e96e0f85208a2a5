/*
 * Requests, shows and reports ads through four services reached from the engine. Creation
 * publishes the component as the shared instance and initialises the banner service; starting then
 * requests or loads ads from the banner, video and preload services, while the location service is
 * left alone. Results come back later through wrapped handlers, which log them and, for a finished
 * video, add to the stored cash. The banner, the interstitial and the instance pointer are static
 * and outlast a component, whereas the two handler flags belong to each component.
 */
#include "game/ads/AdsManager.h"

#include <fmt/format.h>

#include "game/state/StoredBalance.h"
#include "game/state/StoredKeys.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"

namespace sniper {

namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";
// Added to the stored cash for each Finished result, so a balance of 250 becomes 350.
constexpr int kRewardedVideoCash = 100;

} // namespace

// A plain pointer that owns nothing, so onRemoved has to clear it before the component goes.
AdsManager* AdsManager::instance_ = nullptr;
std::shared_ptr<eng::BannerView> AdsManager::bannerView;
std::shared_ptr<eng::InterstitialAd> AdsManager::interstitial;

// The shared cell holds a pointer back to this component. The component keeps the lasting
// reference and guarded() hands out weak ones, so a handler stored by a service does not prolong
// the cell's life.
AdsManager::AdsManager() : self_(std::make_shared<AdsManager*>(this)) {}

AdsManager* AdsManager::instance() { return instance_; }

void AdsManager::resetSharedState()
{
    // References are dropped without hiding or destroying the ads, and the flags of existing
    // components stay as they are.
    instance_ = nullptr;
    bannerView.reset();
    interstitial.reset();
}

// Looked up on each use, not kept in a member. It needs the engine, so its first use is in
// onCreated and not in the constructor.
eng::AdServices& AdsManager::services() const { return eng::AdServiceLocator::services(engine()); }

// The body can stay in this source file because its uses are all here. The argument types follow
// from the handler: didFailToLoadInterstitial gives a function taking two strings, didInitialize
// one taking a bool.
template <class... Args>
std::function<void(Args...)> AdsManager::guarded(void (AdsManager::*handler)(Args...))
{
    std::weak_ptr<AdsManager*> self = self_;
    return [self, handler](Args... args) {
        // Both tests are needed: lock() fails once the component has been destroyed with its cell,
        // and the pointer inside is null when onRemoved has run but the object still exists. The
        // lock keeps the cell alive during the call, not the component.
        if (const auto alive = self.lock(); alive && *alive) {
            ((*alive)->*handler)(args...);
        }
    };
}

void AdsManager::onCreated()
{
    // The newest component takes the place of an earlier one, which is why onRemoved compares
    // before it clears.
    instance_ = this;
    services().banner().initialize(AppAndroidId);
}

void AdsManager::onStarted()
{
    InitAllAds();
    InitVideoAd();
}

void AdsManager::onRemoved()
{
    // Services keep the handlers and callers keep asking for the instance
    // after a scene change: neither may reach a component that is gone.
    *self_ = nullptr;
    // If B was created before A is removed, the instance is already B, and removing A must leave
    // it so.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void AdsManager::InitAllAds()
{
    // The banner must be requested before ShowBanner below, which does nothing while there is no
    // banner view.
    RequestBanner();
    RequestInterstitial();
    InitPreloadAd();
    InitVideoAd();
    // The answer is ignored here; the call matters because it starts loading when no rewarded ad
    // is ready.
    CheckRewardedVideoIsAvailable();
    ShowBanner();
    InitPreloadAdRewardedVideo();
}

void AdsManager::RequestBanner()
{
    // A later AdsManager finds the view already made and only loads a new ad into it, so its own
    // BannerAndroidId is not used.
    if (!bannerView) {
        bannerView = services().banner().createBanner(BannerAndroidId, eng::BannerSize::Smart, eng::AdPosition::Top);
    }
    bannerView->load(eng::AdRequest{});
}

void AdsManager::ShowBanner()
{
    // Null until the first RequestBanner of the run; showing or hiding before that does nothing.
    if (bannerView) {
        bannerView->show();
    }
}

void AdsManager::HideBanner()
{
    if (bannerView) {
        bannerView->hide();
    }
}

void AdsManager::RequestInterstitial()
{
    // The previous interstitial is dropped, not destroyed.
    interstitial = services().banner().createInterstitial(InterstitialAndroidId);
    interstitial->load(eng::AdRequest{});
    if (!isHandleEvents) {
        interstitial->subscribe(eng::InterstitialEvent::Loaded, guarded(&AdsManager::HandleOnAdLoaded));
        interstitial->subscribe(eng::InterstitialEvent::FailedToLoad, guarded(&AdsManager::HandleOnAdFailedToLoad));
        interstitial->subscribe(eng::InterstitialEvent::Opening, guarded(&AdsManager::HandleOnAdOpened));
        interstitial->subscribe(eng::InterstitialEvent::Closed, guarded(&AdsManager::HandleOnAdClosed));
        interstitial->subscribe(eng::InterstitialEvent::LeavingApplication,
                                guarded(&AdsManager::HandleOnAdLeavingApplication));
        isHandleEvents = true;
    }
}

void AdsManager::ShowInterstitial()
{
    // The pointer is null before the first request, so it is tested ahead of isLoaded().
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
    }
    // The next one is asked for now, not when this one closes.
    RequestInterstitial();
}

void AdsManager::InitVideoAd() { services().video().initialize(VideoAd_AndroidId); }

void AdsManager::ShowVideoAd()
{
    if (services().video().isReady()) {
        services().video().show();
    }
    InitVideoAd();
}

void AdsManager::ShowRewardedVideo_Video_Callback()
{
    eng::ShowOptions options;
    // The wrapper ties the result to this component: if it is removed while the video plays, the
    // result is dropped and nothing is paid.
    options.resultCallback = guarded(&AdsManager::HandleShowResult);
    services().video().show(kRewardedPlacement, std::move(options));
}

void AdsManager::HandleShowResult(eng::ShowResult result)
{
    // Only Finished touches the balance. There is no default case, so a compiler can warn when a
    // new enumerator is not handled.
    switch (result) {
    case eng::ShowResult::Finished: {
        eng::Log::info("Video completed - Offer a reward to the player");
        addToStored(engine().settings(), keys::kCash, kRewardedVideoCash);
        break;
    }
    case eng::ShowResult::Skipped:
        eng::Log::warning("Video was skipped - Do NOT reward the player");
        break;
    case eng::ShowResult::Failed:
        eng::Log::error("Video failed to show");
        break;
    }
}

void AdsManager::handleShowResultCode(int result)
{
    // Checked before the cast, so that -1 or 3 never becomes a ShowResult. The upper bound relies
    // on Finished having the highest value; an enumerator added after it would be ignored here
    // until the bound moves.
    if (result >= 0 && result <= static_cast<int>(eng::ShowResult::Finished)) {
        HandleShowResult(static_cast<eng::ShowResult>(result));
    }
}

void AdsManager::InitPreloadAd()
{
    // Initialising comes before every preload request, so this can be called at any time.
    // InitAllAds alone reaches initialize() at least twice, here and in
    // InitPreloadAdRewardedVideo, so the service must accept repeated calls.
    services().preload().initialize();
    services().preload().preloadInterstitial();
}

void AdsManager::ShowPreloadAd()
{
    if (services().preload().hasPreloadedInterstitial()) {
        services().preload().showInterstitial();
    }
    // Runs whether or not an ad was shown, so a call that finds nothing ready still asks for one
    // for the next call.
    InitPreloadAd();
}

void AdsManager::InitPreloadAdRewardedVideo()
{
    services().preload().initialize();
    services().preload().loadIncentivised();
}

void AdsManager::ShowPreloadAdRewardedVideo()
{
    // ShowPreloadAd_video_RewardedVideo tests readiness before it comes here. The next ad is
    // requested straight after the show.
    services().preload().showIncentivised();
    services().preload().loadIncentivised();
}

bool AdsManager::CheckRewardedVideoIsAvailable()
{
    // The services are asked in the same order as in ShowPreloadAd_video_RewardedVideo, so a true
    // answer means that method has an ad to show.
    if (services().preload().isIncentivisedReady()) {
        return true;
    }
    if (services().video().isReady()) {
        return true;
    }
    InitPreloadAdRewardedVideo();
    InitVideoAd();
    return false;
}

void AdsManager::checkRewardedVideoFromScene() { CheckRewardedVideoIsAvailable(); }

void AdsManager::ShowPreloadAd_video_RewardedVideo()
{
    if (services().preload().isIncentivisedReady()) {
        ShowPreloadAdRewardedVideo();
    } else if (services().video().isReady()) {
        ShowVideoAd();
    } else {
        // With neither service ready nothing is shown this time; both start loading so that a
        // later call can find an ad.
        InitPreloadAdRewardedVideo();
        InitVideoAd();
    }
}

void AdsManager::SetLocationAdEvents()
{
    eng::LocationAdCallbacks callbacks;
    callbacks.didInitialize = guarded(&AdsManager::didInitialize);
    callbacks.didFailToLoadInterstitial = guarded(&AdsManager::didFailToLoadInterstitial);
    callbacks.didDismissInterstitial = guarded(&AdsManager::didDismissInterstitial);
    callbacks.didCloseInterstitial = guarded(&AdsManager::didCloseInterstitial);
    callbacks.didClickInterstitial = guarded(&AdsManager::didClickInterstitial);
    callbacks.didCacheInterstitial = guarded(&AdsManager::didCacheInterstitial);
    // The local bundle must not be read after the move. Its wrappers hold this component weakly,
    // so the service may keep them past its removal.
    services().locationAds().attachCallbacks(std::move(callbacks));
}

void AdsManager::ShowLocationAd()
{
    // Attached before the first show, so that the events of that show reach the handlers. The flag
    // stops this component from attaching again; a new component starts with false and attaches
    // its own.
    if (!isHandleLocationAdEvent) {
        SetLocationAdEvents();
        isHandleLocationAdEvent = true;
    }
    services().locationAds().showInterstitial(eng::LocationAdService::kDefaultLocation);
}

void AdsManager::DestroyAllAds()
{
    // Either ad may be null if it was never requested. The banner is hidden while its view still
    // exists, then destroyed.
    if (bannerView) {
        bannerView->hide();
        bannerView->destroy();
    }
    if (interstitial) {
        interstitial->destroy();
    }
}

// The link is passed on exactly as the scene gave it; refusing a bad one is left to the opener.
void AdsManager::openLink(const std::string& link) { engine().urlOpener().open(link); }

void AdsManager::RateUs() { openLink(rateUsLink); }
void AdsManager::MoreApps() { openLink(moreAppsLink); }
void AdsManager::PrivacyPolicy() { openLink(privacyPolicyLink); }

// The handlers from here to didCacheInterstitial change no state: they only log what the service
// reports.
void AdsManager::HandleOnAdLoaded(const std::string& args) { eng::Log::info("Interstitialload success: " + args); }

void AdsManager::HandleOnAdFailedToLoad(const std::string& message)
{
    eng::Log::info("Interstitial Failed to load: " + message);
}

void AdsManager::HandleOnAdOpened(const std::string& args) { eng::Log::info("Interstitial opens/Clicked: " + args); }
void AdsManager::HandleOnAdClosed(const std::string& args) { eng::Log::info("Interstitial closed: " + args); }

void AdsManager::HandleOnAdLeavingApplication(const std::string& args)
{
    eng::Log::info("ad click caused the user to leave the application" + args);
}

void AdsManager::didInitialize(bool status)
{
    // The words are spelled out because fmt would print a bool in lower case.
    eng::Log::info(fmt::format("didInitialize: {}", status ? "True" : "False"));
}

void AdsManager::didFailToLoadInterstitial(const std::string& location, const std::string& error)
{
    // The message puts the error first, the reverse of the parameter order.
    eng::Log::info(fmt::format("didFailToLoadInterstitial: {} at location {}", error, location));
}

void AdsManager::didDismissInterstitial(const std::string& location)
{
    eng::Log::info("didDismissInterstitial: " + location);
}

void AdsManager::didCloseInterstitial(const std::string& location) { eng::Log::info("didCloseInterstitial: " + location); }
void AdsManager::didClickInterstitial(const std::string& location) { eng::Log::info("didClickInterstitial: " + location); }
void AdsManager::didCacheInterstitial(const std::string& location) { eng::Log::info("didCacheInterstitial: " + location); }

namespace {

// Constructed during static initialisation, so no call is needed to make the type known to scenes.
const eng::Registration<AdsManager> registration("AdsManager", [](eng::TypeBuilder<AdsManager>& t) {
    t.field("AppAndroidId", &AdsManager::AppAndroidId)
        .field("BannerAndroidId", &AdsManager::BannerAndroidId)
        .field("InterstitialAndroidId", &AdsManager::InterstitialAndroidId)
        .field("VideoAd_AndroidId", &AdsManager::VideoAd_AndroidId)
        .field("rateUsLink", &AdsManager::rateUsLink)
        .field("moreAppsLink", &AdsManager::moreAppsLink)
        .field("privacyPolicyLink", &AdsManager::privacyPolicyLink)
        .field("isHandleEvents", &AdsManager::isHandleEvents)
        .field("isHandlleLocationAdEvent", &AdsManager::isHandleLocationAdEvent);
    // The strings are what scenes bind, so renaming a C++ method must leave them alone.
    // "HandleShowResult" and "CheckRewardedVideoIsAvailable" lead to wrappers, since an enum
    // argument or a bool result does not fit a bound method.
    t.method("InitAllAds", &AdsManager::InitAllAds)
        .method("RequestBanner", &AdsManager::RequestBanner)
        .method("ShowBanner", &AdsManager::ShowBanner)
        .method("HideBanner", &AdsManager::HideBanner)
        .method("RequestInterstitial", &AdsManager::RequestInterstitial)
        .method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .method("InitVideoAd", &AdsManager::InitVideoAd)
        .method("ShowVideoAd", &AdsManager::ShowVideoAd)
        .method("ShowRewardedVideo_Video_Callback", &AdsManager::ShowRewardedVideo_Video_Callback)
        .method("HandleShowResult", &AdsManager::handleShowResultCode)
        .method("InitPreloadAd", &AdsManager::InitPreloadAd)
        .method("ShowPreloadAd", &AdsManager::ShowPreloadAd)
        .method("InitPreloadAdRewardedVideo", &AdsManager::InitPreloadAdRewardedVideo)
        .method("ShowPreloadAdRewardedVideo", &AdsManager::ShowPreloadAdRewardedVideo)
        .method("CheckRewardedVideoIsAvailable", &AdsManager::checkRewardedVideoFromScene)
        .method("ShowPreloadAd_video_RewardedVideo", &AdsManager::ShowPreloadAd_video_RewardedVideo)
        .method("SetLocationAdEvents", &AdsManager::SetLocationAdEvents)
        .method("ShowLocationAd", &AdsManager::ShowLocationAd)
        .method("DestroyAllAds", &AdsManager::DestroyAllAds)
        .method("RateUs", &AdsManager::RateUs)
        .method("MoreApps", &AdsManager::MoreApps)
        .method("PrivacyPolicy", &AdsManager::PrivacyPolicy)
        .method("HandleOnAdLoaded", &AdsManager::HandleOnAdLoaded)
        .method("HandleOnAdFailedToLoad", &AdsManager::HandleOnAdFailedToLoad)
        .method("HandleOnAdOpened", &AdsManager::HandleOnAdOpened)
        .method("HandleOnAdClosed", &AdsManager::HandleOnAdClosed)
        .method("HandleOnAdLeavingApplication", &AdsManager::HandleOnAdLeavingApplication)
        .method("didInitialize", &AdsManager::didInitialize)
        .method("didDismissInterstitial", &AdsManager::didDismissInterstitial)
        .method("didCloseInterstitial", &AdsManager::didCloseInterstitial)
        .method("didClickInterstitial", &AdsManager::didClickInterstitial)
        .method("didCacheInterstitial", &AdsManager::didCacheInterstitial);
});

} // namespace

} // namespace sniper
