#pragma once

// The four advertisement services the game reaches: banners and
// interstitials, full-screen videos, preloaded interstitials, and
// interstitials shown at a named location. Every call and every callback
// happens on the game thread.

#include <functional>
#include <memory>
#include <string>

namespace eng {

// An ad request carries nothing: no keywords, no test devices, no targeting.
struct AdRequest {};

// The smart-banner size spans the full width of the screen.
enum class BannerSize { Smart };
enum class AdPosition { Top };

class BannerView {
public:
    virtual ~BannerView() = default;
    // The ad is displayed once it has loaded.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

enum class InterstitialEvent { Loaded, FailedToLoad, Opening, Closed, LeavingApplication };

// Receives the text form of the event's arguments; for FailedToLoad, the
// failure message.
using AdEventHandler = std::function<void(const std::string& text)>;

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    // Adds a handler; each one added is called when the event fires.
    virtual void subscribe(InterstitialEvent event, AdEventHandler handler) = 0;
};

class BannerAdService {
public:
    virtual ~BannerAdService() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    // Called once with how the showing ended, on the game thread.
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    // May be called again at any time.
    virtual void initialize(const std::string& gameId) = 0;
    // About the default placement.
    virtual bool isReady() const = 0;
    // The default placement; no result is reported.
    virtual void show() = 0;
    virtual void show(const std::string& placement, ShowOptions options) = 0;
};

// Preloaded and incentivised interstitials; no placement is ever named and
// no show result is reported.
class PreloadAdService {
public:
    virtual ~PreloadAdService() = default;
    // May be called again at any time.
    virtual void initialize() = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadIncentivised() = 0;
    virtual bool isIncentivisedReady() const = 0;
    virtual void showIncentivised() = 0;
};

// The location-ad service reports its progress through these. Locations and
// error codes arrive as their names.
struct LocationAdCallbacks {
    std::function<void(bool status)> didInitialize;
    std::function<void(const std::string& location, const std::string& error)> didFailToLoadInterstitial;
    std::function<void(const std::string& location)> didDismissInterstitial;
    std::function<void(const std::string& location)> didCloseInterstitial;
    std::function<void(const std::string& location)> didClickInterstitial;
    std::function<void(const std::string& location)> didCacheInterstitial;
};

class LocationAdService {
public:
    static constexpr const char* kDefaultLocation = "Default";

    virtual ~LocationAdService() = default;
    // Adds a set of callbacks; every set attached is called.
    virtual void attachCallbacks(LocationAdCallbacks callbacks) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
};

// The four services together, as the engine hands them to the game.
class AdServices {
public:
    virtual ~AdServices() = default;
    virtual BannerAdService& banner() = 0;
    virtual VideoAdService& video() = 0;
    virtual PreloadAdService& preload() = 0;
    virtual LocationAdService& locationAds() = 0;
};

} // namespace eng
