/*
 * Scripted ad services for tests: they write the calls they get as text to one shared log and
 * answer from flags the test sets. ScriptedAdServices creates a single ScriptedAdState and hands
 * it to the four services, so the test's settings and the calls meet there. The test also decides
 * when things happen: deliverRewardedResult() answers waiting video shows, and the fire methods
 * call the attached location callbacks.
 */
#include "tests/support/ScriptedAdServices.h"

#include <fmt/format.h>

#include "tests/support/ScriptedAdState.h"

namespace testing_support {

namespace {

std::string_view sizeName(eng::BannerSize size) { return size == eng::BannerSize::Smart ? "smart" : "unknown"; }
std::string_view positionName(eng::AdPosition position)
{
    return position == eng::AdPosition::Top ? "top" : "unknown";
}

// Holds the state weakly: a banner kept longer than the state logs nothing instead of keeping it
// alive. Calls are logged under the banner's own name, as in banner#1.show().
class ScriptedBanner : public eng::BannerView {
public:
    ScriptedBanner(std::weak_ptr<ScriptedAdState> state, std::string name)
        : state_(std::move(state)), name_(std::move(name))
    {
    }
    void load(const eng::AdRequest&) override { record("load(request)"); }
    void show() override { record("show()"); }
    void hide() override { record("hide()"); }
    void destroy() override { record("destroy()"); }

private:
    void record(const std::string& call) const
    {
        if (auto state = state_.lock()) {
            state->record(name_ + "." + call);
        }
    }

    std::weak_ptr<ScriptedAdState> state_;
    std::string name_;
};

class ScriptedBannerService : public eng::BannerAdService {
public:
    explicit ScriptedBannerService(std::shared_ptr<ScriptedAdState> state) : state_(std::move(state)) {}

    void initialize(const std::string& appId) override { state_->record(fmt::format("banner.initialize({})", appId)); }

    std::shared_ptr<eng::BannerView> createBanner(const std::string& unitId, eng::BannerSize size,
                                                  eng::AdPosition position) override
    {
        state_->record(fmt::format("banner.createBanner({}, {}, {})", unitId, sizeName(size), positionName(position)));
        ++state_->bannersCreated;
        return std::make_shared<ScriptedBanner>(state_, fmt::format("banner#{}", state_->bannersCreated));
    }

    std::shared_ptr<eng::InterstitialAd> createInterstitial(const std::string& unitId) override
    {
        state_->record(fmt::format("banner.createInterstitial({})", unitId));
        // The list does not hold the new ad yet, so size() + 1 numbers the first one 1.
        auto ad = std::make_shared<ScriptedInterstitial>(
            state_, fmt::format("interstitial#{}", state_->interstitials.size() + 1));
        // The state keeps a share of each ad, so a test can still reach it through interstitials()
        // after the caller lets go.
        state_->interstitials.push_back(ad);
        return ad;
    }

private:
    std::shared_ptr<ScriptedAdState> state_;
};

class ScriptedVideoService : public eng::VideoAdService {
public:
    explicit ScriptedVideoService(std::shared_ptr<ScriptedAdState> state) : state_(std::move(state)) {}

    void initialize(const std::string& gameId) override { state_->record(fmt::format("video.initialize({})", gameId)); }
    bool isReady() const override
    {
        // Queries are logged too; state_ is a pointer, so a const method may still change what it
        // points to.
        state_->record("video.isReady()");
        return state_->videoReady;
    }
    void show() override { state_->record("video.show()"); }
    // With a scripted result the callback runs before show() returns. Without one it waits in
    // pendingResults for deliverRewardedResult(). A show with no callback is only logged.
    void show(const std::string& placement, eng::ShowOptions options) override
    {
        state_->record(fmt::format("video.show({})", placement));
        if (!options.resultCallback) {
            return;
        }
        if (state_->rewardedResult) {
            options.resultCallback(*state_->rewardedResult);
        } else {
            state_->pendingResults.push_back(std::move(options.resultCallback));
        }
    }

private:
    std::shared_ptr<ScriptedAdState> state_;
};

class ScriptedPreloadService : public eng::PreloadAdService {
public:
    explicit ScriptedPreloadService(std::shared_ptr<ScriptedAdState> state) : state_(std::move(state)) {}

    void initialize() override { state_->record("preload.initialize()"); }
    void preloadInterstitial() override { state_->record("preload.preloadInterstitial()"); }
    bool hasPreloadedInterstitial() const override
    {
        state_->record("preload.hasPreloadedInterstitial()");
        return state_->preloadReady;
    }
    // Showing does not use up the ad: preloadReady stays as the test set it.
    void showInterstitial() override { state_->record("preload.showInterstitial()"); }
    void loadIncentivised() override { state_->record("preload.loadIncentivised()"); }
    bool isIncentivisedReady() const override
    {
        state_->record("preload.isIncentivisedReady()");
        return state_->incentivisedReady;
    }
    void showIncentivised() override { state_->record("preload.showIncentivised()"); }

private:
    std::shared_ptr<ScriptedAdState> state_;
};

class ScriptedLocationAdService : public eng::LocationAdService {
public:
    explicit ScriptedLocationAdService(std::shared_ptr<ScriptedAdState> state) : state_(std::move(state)) {}

    void attachCallbacks(eng::LocationAdCallbacks callbacks) override
    {
        state_->record("location.attachCallbacks()");
        // Sets add up rather than replace each other, so a caller that attaches twice hears each
        // event twice.
        state_->locationCallbacks.push_back(std::move(callbacks));
    }
    void showInterstitial(const std::string& location) override
    {
        state_->record(fmt::format("location.showInterstitial({})", location));
    }

private:
    std::shared_ptr<ScriptedAdState> state_;
};

} // namespace

// Members are initialised in the order of their declaration, so state_ has to be declared before
// the services that copy it.
ScriptedAdServices::ScriptedAdServices()
    : state_(std::make_shared<ScriptedAdState>()),
      banner_(std::make_unique<ScriptedBannerService>(state_)),
      video_(std::make_unique<ScriptedVideoService>(state_)),
      preload_(std::make_unique<ScriptedPreloadService>(state_)),
      locationAds_(std::make_unique<ScriptedLocationAdService>(state_))
{
}

ScriptedAdServices::~ScriptedAdServices() = default;

// A reference to the live log: later calls add to it and clearCalls() empties it, so copy it to
// compare before and after.
const std::vector<std::string>& ScriptedAdServices::calls() const { return state_->calls; }
void ScriptedAdServices::clearCalls() { state_->calls.clear(); }

void ScriptedAdServices::setInterstitialLoaded(bool loaded) { state_->interstitialLoaded = loaded; }
void ScriptedAdServices::setVideoReady(bool ready) { state_->videoReady = ready; }
void ScriptedAdServices::setPreloadReady(bool ready) { state_->preloadReady = ready; }
void ScriptedAdServices::setIncentivisedReady(bool ready) { state_->incentivisedReady = ready; }
// Affects later shows only: an empty value makes them wait, and those already waiting stay until
// deliverRewardedResult().
void ScriptedAdServices::setRewardedResult(std::optional<eng::ShowResult> result) { state_->rewardedResult = result; }

// Returns how many callbacks were called. With two waiting, one of which shows another video with
// no scripted result, the answer is 2 and the new callback waits for the next delivery.
int ScriptedAdServices::deliverRewardedResult(eng::ShowResult result)
{
    // Each waiting show hears its result once; take them out before calling.
    auto waiting = std::move(state_->pendingResults);
    // A moved-from vector has no promised content, so it is emptied before callbacks can add to
    // it.
    state_->pendingResults.clear();
    for (auto& callback : waiting) {
        callback(result);
    }
    return static_cast<int>(waiting.size());
}

int ScriptedAdServices::bannersCreated() const { return state_->bannersCreated; }

const std::vector<std::shared_ptr<ScriptedInterstitial>>& ScriptedAdServices::interstitials() const
{
    return state_->interstitials;
}

int ScriptedAdServices::locationCallbackSets() const { return static_cast<int>(state_->locationCallbacks.size()); }

// Runs over a copy, because a handler that attaches another set would grow the vector and
// invalidate the loop. The new set hears only later events.
template <class F> void ScriptedAdServices::forEachLocationSet(F call) const
{
    const auto snapshot = state_->locationCallbacks;
    for (const auto& set : snapshot) {
        call(set);
    }
}

// Like the other fire methods, this passes the event to the attached sets in the order they were
// attached. A set may leave handlers empty, so each is tested first; with no set attached nothing
// happens. The event itself is not logged.
void ScriptedAdServices::fireDidInitialize(bool status)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didInitialize) {
            c.didInitialize(status);
        }
    });
}

void ScriptedAdServices::fireDidFailToLoadInterstitial(const std::string& location, const std::string& error)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didFailToLoadInterstitial) {
            c.didFailToLoadInterstitial(location, error);
        }
    });
}

void ScriptedAdServices::fireDidDismissInterstitial(const std::string& location)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didDismissInterstitial) {
            c.didDismissInterstitial(location);
        }
    });
}

// Close and dismiss are separate events: firing one does not fire the other.
void ScriptedAdServices::fireDidCloseInterstitial(const std::string& location)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didCloseInterstitial) {
            c.didCloseInterstitial(location);
        }
    });
}

void ScriptedAdServices::fireDidClickInterstitial(const std::string& location)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didClickInterstitial) {
            c.didClickInterstitial(location);
        }
    });
}

void ScriptedAdServices::fireDidCacheInterstitial(const std::string& location)
{
    forEachLocationSet([&](const eng::LocationAdCallbacks& c) {
        if (c.didCacheInterstitial) {
            c.didCacheInterstitial(location);
        }
    });
}

} // namespace testing_support
