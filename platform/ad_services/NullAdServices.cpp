/*
 * Implements the whole set of ad services with objects that do nothing, so callers can use them
 * without testing for null. Readiness queries answer false and requests are dropped. The one reply
 * given is the failure result for a named video placement, so code waiting on that result can
 * carry on.
 */
#include "platform/ad_services/NullAdServices.h"

namespace eng {

namespace {

class NullBanner : public BannerView {
public:
    void load(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

// Never becomes loaded, and discards its subscribers, so code that waits for a loaded or closed
// event hears nothing.
class NullInterstitial : public InterstitialAd {
public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
    void subscribe(InterstitialEvent, AdEventHandler) override {}
};

// Each create call returns a fresh, non-null object that the caller shares ownership of.
class NullBannerService : public BannerAdService {
public:
    void initialize(const std::string&) override {}
    std::shared_ptr<BannerView> createBanner(const std::string&, BannerSize, AdPosition) override
    {
        return std::make_shared<NullBanner>();
    }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override
    {
        return std::make_shared<NullInterstitial>();
    }
};

class NullVideoService : public VideoAdService {
public:
    void initialize(const std::string&) override {}
    bool isReady() const override { return false; }
    void show() override {}
    // Nothing can be shown; the caller still hears, once, how it ended.
    void show(const std::string&, ShowOptions options) override
    {
        // The callback is optional, and calling an empty one would throw. It runs before show
        // returns.
        if (options.resultCallback) {
            options.resultCallback(ShowResult::Failed);
        }
    }
};

class NullPreloadService : public PreloadAdService {
public:
    void initialize() override {}
    void preloadInterstitial() override {}
    bool hasPreloadedInterstitial() const override { return false; }
    void showInterstitial() override {}
    void loadIncentivised() override {}
    bool isIncentivisedReady() const override { return false; }
    void showIncentivised() override {}
};

class NullLocationAdService : public LocationAdService {
public:
    // The callbacks are destroyed when this returns, so not even the initialisation status is
    // reported.
    void attachCallbacks(LocationAdCallbacks) override {}
    void showInterstitial(const std::string&) override {}
};

} // namespace

// Each service exists for the whole life of this object, so the references its accessors return
// stay valid just as long.
NullAdServices::NullAdServices()
    : banner_(std::make_unique<NullBannerService>()),
      video_(std::make_unique<NullVideoService>()),
      preload_(std::make_unique<NullPreloadService>()),
      locationAds_(std::make_unique<NullLocationAdService>())
{
}

NullAdServices::~NullAdServices() = default;

} // namespace eng
