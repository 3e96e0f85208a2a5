/*
 * Drives the simulated ad services through a test engine and checks what they report in callbacks
 * and in the log. The fixture installs them into the engine and captures the log; tests then
 * change the configuration, make a request and run frames. An interstitial's load result waits for
 * the next frame, while a show reports before the call returns. The last test goes through a scene
 * with an AdsManager, whose shared state has to be reset around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "platform/ad_services/InterstitialHandlers.h"
#include "platform/ad_services/SimulatedAdServices.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using Lines = std::vector<std::string>;

class SimulatedAdServicesTest : public ::testing::Test {
protected:
    // Members are built in this order: services needs the engine of t, and log starts after the
    // installation, so it holds none of its lines.
    testing_support::TestEngine t;
    eng::SimulatedAdServices& services = eng::SimulatedAdServices::install(t.engine());
    eng::LogCapture log;
};

TEST_F(SimulatedAdServicesTest, InstallMakesThemTheEnginesServices)
{
    EXPECT_EQ(&eng::AdServiceLocator::services(t.engine()), &services);
    EXPECT_EQ(t.engine().subsystem<eng::SimulatedAdServices>(), &services);
}

TEST_F(SimulatedAdServicesTest, AnInterstitialReportsItsLoadAtTheNextFrameAndItsShowAtOnce)
{
    // events is what the load reports; afterShow is the log lines of the show followed by its
    // events.
    struct Case {
        bool loads;
        Lines events;
        Lines afterShow;
    };
    const Case cases[] = {
        {true, {"loaded unit int-1"}, {"ads: showing interstitial", "opening unit int-1", "closed unit int-1"}},
        {false, {"failedToLoad No fill from the simulated service"}, {"ads: no interstitial loaded; nothing shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loads);
        // The services are shared by both cases, so the setting is made anew before each load.
        services.config().interstitialLoads = c.loads;
        Lines seen;
        auto ad = services.banner().createInterstitial("int-1");
        ad->load(eng::AdRequest{});
        // Subscribing after load still catches the result, because nothing is reported until a
        // frame runs. The empty list checked below proves it.
        for (auto event : {eng::InterstitialEvent::Loaded, eng::InterstitialEvent::FailedToLoad,
                           eng::InterstitialEvent::Opening, eng::InterstitialEvent::Closed}) {
            // A copy of the name goes into the callback, which outlives this pass of the loop.
            const std::string name(eng::interstitialEventName(event));
            ad->subscribe(event, [&seen, name](const std::string& text) { seen.push_back(name + " " + text); });
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_FALSE(ad->isLoaded());
        t.frames(1);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(ad->isLoaded(), c.loads);

        seen.clear();
        log.clear();
        ad->show();
        // Log lines and events are gathered apart and joined, so the comparison fixes the order
        // within each group but not between them.
        Lines afterShow = log.texts();
        afterShow.insert(afterShow.end(), seen.begin(), seen.end());
        EXPECT_EQ(afterShow, c.afterShow);
        // A show uses the ad up: in the first case isLoaded goes from true back to false.
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST_F(SimulatedAdServicesTest, ConfiguredReadinessDecidesWhatShowsAndHowARewardedShowEnds)
{
    struct Case {
        bool videoReady;
        eng::ShowResult configured;
        eng::ShowResult reported;
    };
    // The third case shows that readiness goes first: Finished is configured, but a video that is
    // not ready reports Failed.
    const Case cases[] = {
        {true, eng::ShowResult::Finished, eng::ShowResult::Finished},
        {true, eng::ShowResult::Skipped, eng::ShowResult::Skipped},
        {false, eng::ShowResult::Finished, eng::ShowResult::Failed},
    };
    for (const Case& c : cases) {
        services.config().videoReady = c.videoReady;
        services.config().rewardedResult = c.configured;
        EXPECT_EQ(services.video().isReady(), c.videoReady);
        std::vector<eng::ShowResult> results;
        services.video().show("rewardedVideo", {[&](eng::ShowResult r) { results.push_back(r); }});
        // No frame has run since show, so the result came during the call. The two frames after it
        // would reveal a second report.
        EXPECT_EQ(results, std::vector<eng::ShowResult>{c.reported});
        t.frames(2);
        EXPECT_EQ(results.size(), 1u);
    }

    // The two flags are set opposite to each other, so an answer taken from the wrong one would
    // show.
    services.config().preloadReady = false;
    services.config().incentivisedReady = true;
    log.clear();
    EXPECT_FALSE(services.preload().hasPreloadedInterstitial());
    EXPECT_TRUE(services.preload().isIncentivisedReady());
    services.preload().showInterstitial();
    services.preload().showIncentivised();
    EXPECT_EQ(log.texts(), (Lines{"ads: no preloaded interstitial; nothing shown",
                                  "ads: showing incentivised interstitial"}));
}

TEST_F(SimulatedAdServicesTest, AnAdsManagerSceneRunsItsAdsThroughTheSimulation)
{
    // The manager is reached through a static instance, so state from another test could leak in
    // here, and this test's state could leak out without the reset at the end.
    sniper::AdsManager::resetSharedState();
    // Sends ShowLocationAd down its failing path, while the interstitial still loads.
    services.config().locationAdLoads = false;
    t.load({{"objects",
             {{{"name", "Ads"},
               {"components", {{{"type", "AdsManager"}, {"AppAndroidId", "app-1"}, {"InterstitialAndroidId", "int-1"}}}}}}}});
    t.frames(2);
    EXPECT_TRUE(log.contains("ads: showing banner at the top"));
    EXPECT_TRUE(log.contains("Interstitialload success: unit int-1"));

    auto& ads = *sniper::AdsManager::instance();
    log.clear();
    ads.ShowInterstitial();
    ads.ShowLocationAd();
    t.frames(1);
    // The lines follow the order of the calls: the interstitial opens and closes before the
    // location ad is found missing.
    EXPECT_EQ(log.texts(), (Lines{"ads: showing interstitial", "Interstitial opens/Clicked: unit int-1",
                                  "Interstitial closed: unit int-1", "ads: no location ad at Default; nothing shown",
                                  "didFailToLoadInterstitial: NoAdFound at location Default", "didInitialize: True"}));
    sniper::AdsManager::resetSharedState();
}

} // namespace
