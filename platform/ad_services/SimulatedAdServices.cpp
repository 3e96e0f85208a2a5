/*
 * Answers ad calls from one shared state, with log lines standing in for pictures. The services
 * hold that state strongly, while banners and interstitials get only a weak reference and check it
 * when they load. An interstitial's load and an attached location callback each queue a delivery
 * in the state, which beginFrame runs later; showings call their handlers before they return. A
 * set works fully once install has both made it findable through the locator and handed it to the
 * engine as a subsystem.
 */
#include "platform/ad_services/SimulatedAdServices.h"

#include <fmt/format.h>

#include "platform/ad_services/AdServiceLocator.h"
#include "platform/ad_services/InterstitialHandlers.h"
#include "platform/ad_services/SimulatedAdState.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace eng {

namespace {

using StateRef = std::weak_ptr<SimulatedAdState>;

// Loading and visibility are separate flags, and destroying is final: after it load, show, hide
// and a second destroy all return without effect.
class SimulatedBanner : public BannerView {
public:
    SimulatedBanner(StateRef state, std::string unitId) : state_(std::move(state)), unitId_(std::move(unitId)) {}

    void load(const AdRequest&) override
    {
        const auto state = state_.lock();
        if (!state || destroyed_) {
            return;
        }
        // The outcome is settled inside the call, unlike an interstitial's, so show may follow
        // load directly.
        loaded_ = state->config.bannerLoads;
        Log::info(loaded_ ? fmt::format("ads: banner {} loaded", unitId_)
                          : fmt::format("ads: banner {} failed to load", unitId_));
    }

    void show() override
    {
        if (destroyed_ || visible_) {
            return;
        }
        // Set whether or not a banner has loaded, so a second show is ignored and a later hide
        // still logs.
        visible_ = true;
        if (loaded_) {
            Log::info("ads: showing banner at the top");
        }
    }

    void hide() override
    {
        if (!destroyed_ && visible_) {
            visible_ = false;
            Log::info("ads: hiding banner");
        }
    }

    void destroy() override
    {
        if (!destroyed_) {
            destroyed_ = true;
            visible_ = false;
            Log::info("ads: banner destroyed");
        }
    }

private:
    StateRef state_;
    std::string unitId_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// Must be owned by a shared_ptr, as createInterstitial arranges, because load calls
// shared_from_this to give the queued delivery a way back to the ad.
class SimulatedInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    SimulatedInterstitial(StateRef state, std::string unitId) : state_(std::move(state)), unitId_(std::move(unitId))
    {
    }

    void load(const AdRequest&) override
    {
        const auto state = state_.lock();
        if (!state || destroyed_) {
            return;
        }
        // Fixed at the time of the call: changing interstitialLoads before the next frame affects
        // later loads, not this one.
        const bool loads = state->config.interstitialLoads;
        // Weak, so a waiting delivery does not keep the ad alive. If its last owner lets go before
        // the next frame, the lock fails and no event fires.
        std::weak_ptr<SimulatedInterstitial> self = shared_from_this();
        state->later([self, loads] {
            if (auto ad = self.lock()) {
                ad->finishLoading(loads);
            }
        });
    }

    bool isLoaded() const override { return loaded_ && !destroyed_; }

    void show() override
    {
        if (!isLoaded()) {
            Log::info("ads: no interstitial loaded; nothing shown");
            return;
        }
        // Each successful load pays for one showing. Clearing the flag before the handlers run
        // means a handler that calls show again finds nothing loaded instead of recursing, and a
        // handler that calls load queues the next ad without this call undoing it.
        loaded_ = false;
        Log::info("ads: showing interstitial");
        handlers_.fire(InterstitialEvent::Opening, describe());
        handlers_.fire(InterstitialEvent::Closed, describe());
    }

    // Only marks the ad. isLoaded turns false and a load still waiting ends silently, but the
    // handlers stay until the object itself goes.
    void destroy() override { destroyed_ = true; }

    void subscribe(InterstitialEvent event, AdEventHandler handler) override
    {
        handlers_.add(event, std::move(handler));
    }

private:
    void finishLoading(bool loads)
    {
        // The ad may have been destroyed between load and this frame; it then reports neither
        // success nor failure.
        if (destroyed_) {
            return;
        }
        // A failed load also clears the flag left by an earlier successful one, so the ad is no
        // longer ready to show.
        loaded_ = loads;
        if (loads) {
            handlers_.fire(InterstitialEvent::Loaded, describe());
        } else {
            handlers_.fire(InterstitialEvent::FailedToLoad, "No fill from the simulated service");
        }
    }

    std::string describe() const { return "unit " + unitId_; }

    StateRef state_;
    std::string unitId_;
    InterstitialHandlers handlers_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class SimulatedBannerService : public BannerAdService {
public:
    explicit SimulatedBannerService(std::shared_ptr<SimulatedAdState> state) : state_(std::move(state)) {}

    void initialize(const std::string& appId) override
    {
        Log::info(fmt::format("ads: banner service started for app {}", appId));
    }

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize, AdPosition) override
    {
        // The shared pointer turns into a weak one here, so a banner the game keeps does not
        // prolong the state's life.
        return std::make_shared<SimulatedBanner>(state_, unitId);
    }

    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override
    {
        return std::make_shared<SimulatedInterstitial>(state_, unitId);
    }

private:
    std::shared_ptr<SimulatedAdState> state_;
};

class SimulatedVideoService : public VideoAdService {
public:
    explicit SimulatedVideoService(std::shared_ptr<SimulatedAdState> state) : state_(std::move(state)) {}

    void initialize(const std::string&) override {}
    // Read from the config on each call. Showing a video does not use it up, so it stays ready
    // until the config changes.
    bool isReady() const override { return state_->config.videoReady; }

    void show() override
    {
        Log::info(isReady() ? "ads: showing video" : "ads: no video ready; nothing shown");
    }

    void show(const std::string& placement, ShowOptions options) override
    {
        // Without a ready video the configured result is ignored: with videoReady false and
        // rewardedResult Finished, the callback still receives Failed. A callback that is set
        // therefore gets exactly one result per call, before show returns.
        const ShowResult result = isReady() ? state_->config.rewardedResult : ShowResult::Failed;
        if (isReady()) {
            Log::info(fmt::format("ads: showing video placement {}", placement));
        } else {
            Log::info(fmt::format("ads: no video ready for placement {}", placement));
        }
        if (options.resultCallback) {
            options.resultCallback(result);
        }
    }

private:
    std::shared_ptr<SimulatedAdState> state_;
};

// Readiness comes straight from the config, so the preload and load calls have nothing to do, and
// a showing leaves the same ad ready for the next one.
class SimulatedPreloadService : public PreloadAdService {
public:
    explicit SimulatedPreloadService(std::shared_ptr<SimulatedAdState> state) : state_(std::move(state)) {}

    void initialize() override {}
    void preloadInterstitial() override {}
    bool hasPreloadedInterstitial() const override { return state_->config.preloadReady; }
    void showInterstitial() override
    {
        Log::info(hasPreloadedInterstitial() ? "ads: showing preloaded interstitial"
                                             : "ads: no preloaded interstitial; nothing shown");
    }
    void loadIncentivised() override {}
    bool isIncentivisedReady() const override { return state_->config.incentivisedReady; }
    void showIncentivised() override
    {
        Log::info(isIncentivisedReady() ? "ads: showing incentivised interstitial"
                                        : "ads: no incentivised interstitial; nothing shown");
    }

private:
    std::shared_ptr<SimulatedAdState> state_;
};

// Sets of callbacks add up in the shared state, and a showing reports to every set attached before
// it, in the order attached.
class SimulatedLocationAdService : public LocationAdService {
public:
    explicit SimulatedLocationAdService(std::shared_ptr<SimulatedAdState> state) : state_(std::move(state)) {}

    void attachCallbacks(LocationAdCallbacks callbacks) override
    {
        // Like the real service, a newly attached set hears how start-up went.
        if (callbacks.didInitialize) {
            // The callback is copied because the whole set is moved into the list just below. The
            // status is copied too, so it is the one configured when the set was attached.
            state_->later([report = callbacks.didInitialize, status = state_->config.locationAdInitializes] {
                report(status);
            });
        }
        state_->locationCallbacks.push_back(std::move(callbacks));
    }

    void showInterstitial(const std::string& location) override
    {
        // Works on a copy, since a callback may attach another set and so grow the shared list,
        // which could invalidate the loops below. A set added that way first hears the next
        // showing.
        const auto sets = state_->locationCallbacks;
        if (!state_->config.locationAdLoads) {
            Log::info(fmt::format("ads: no location ad at {}; nothing shown", location));
            for (const auto& c : sets) {
                if (c.didFailToLoadInterstitial) {
                    c.didFailToLoadInterstitial(location, "NoAdFound");
                }
            }
            return;
        }
        // Every set hears that the ad is cached before any hears that it ended. With sets A and B
        // the order is A cached, B cached, the log line, A dismissed, A closed, B dismissed, B
        // closed.
        for (const auto& c : sets) {
            if (c.didCacheInterstitial) {
                c.didCacheInterstitial(location);
            }
        }
        Log::info(fmt::format("ads: showing location ad at {}", location));
        for (const auto& c : sets) {
            if (c.didDismissInterstitial) {
                c.didDismissInterstitial(location);
            }
            if (c.didCloseInterstitial) {
                c.didCloseInterstitial(location);
            }
        }
    }

private:
    std::shared_ptr<SimulatedAdState> state_;
};

} // namespace

// The state is declared first in the class and so is built before the services that copy its
// pointer. They read the config only when called, so filling it in the body is early enough.
SimulatedAdServices::SimulatedAdServices(SimulatedAdConfig config)
    : state_(std::make_shared<SimulatedAdState>()),
      banner_(std::make_unique<SimulatedBannerService>(state_)),
      video_(std::make_unique<SimulatedVideoService>(state_)),
      preload_(std::make_unique<SimulatedPreloadService>(state_)),
      locationAds_(std::make_unique<SimulatedLocationAdService>(state_))
{
    state_->config = config;
}

SimulatedAdServices::~SimulatedAdServices() = default;

SimulatedAdServices& SimulatedAdServices::install(Engine& engine, SimulatedAdConfig config)
{
    auto services = std::make_unique<SimulatedAdServices>(config);
    // Taken before the move below empties the pointer. The object itself stays where it is, so the
    // reference, the locator's pointer and the returned value all remain good while the engine
    // keeps the subsystem.
    SimulatedAdServices& installed = *services;
    AdServiceLocator::provide(engine, &installed);
    engine.addSubsystem(std::move(services));
    return installed;
}

SimulatedAdConfig& SimulatedAdServices::config() { return state_->config; }

void SimulatedAdServices::beginFrame()
{
    // What a delivery queues waits for the frame after.
    auto due = std::move(state_->nextFrame);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Deliveries then
    // run from the local list: a handler that calls load again appends to nextFrame without
    // disturbing this loop.
    state_->nextFrame.clear();
    for (auto& delivery : due) {
        delivery();
    }
}

} // namespace eng
