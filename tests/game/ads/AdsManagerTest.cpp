/*
 * Runs the AdsManager component in a test engine against scripted ad services, which note their
 * calls as text lines, and compares those lines, the log and the saved settings with what is
 * expected. Loading a scene creates the component, and the first frame runs its start, which
 * requests the ads. Most tests begin after both steps with the record cleared, so that the lines
 * they compare come from the operation under test. The instance, the banner and the current
 * interstitial are shared statically and can outlast a component, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "platform/engine/backend/os/SystemUrlOpener.h"
#include "tests/support/ScriptedAdServices.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::AdsManager;
using Lines = std::vector<std::string>;

// Remembers the addresses it was asked to open; refuses what the system
// opener refuses.
class RecordingUrlOpener : public eng::UrlOpener {
public:
    explicit RecordingUrlOpener(Lines& opened) : opened_(opened) {}
    bool open(const std::string& url) override
    {
        // A refused address returns false and leaves no trace in the list, so a test that compares
        // the list sees only what would really be opened.
        if (!eng::isWebAddress(url)) {
            return false;
        }
        opened_.push_back(url);
        return true;
    }

private:
    // Refers to the fixture's list. The fixture declares that list before the engine, so it
    // outlives the opener that the engine owns.
    Lines& opened_;
};

// The ids come back inside the recorded call lines, for example unit-1 in
// banner.createBanner(unit-1, smart, top). The app id can be varied to set up two components in
// one scene.
nlohmann::json adsManagerData(const std::string& appId = "app-1")
{
    return {{"type", "AdsManager"},
            {"AppAndroidId", appId},
            {"BannerAndroidId", "unit-1"},
            {"InterstitialAndroidId", "int-1"},
            {"VideoAd_AndroidId", "game-1"},
            {"rateUsLink", "https://example.com/rate"},
            {"moreAppsLink", "https://example.com/more"},
            {"privacyPolicyLink", "http://example.com/privacy"}};
}

class AdsManagerTest : public ::testing::Test {
protected:
    // The services and the opener must be in place before a scene is loaded, because the component
    // calls the banner service as soon as it is created.
    void SetUp() override
    {
        AdsManager::resetSharedState();
        eng::AdServiceLocator::provide(t.engine(), &services);
        t.engine().setUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
    }
    // Runs while the engine and the services still exist, before the fixture's members are
    // destroyed, so the shared state doesn't carry over into the next test.
    void TearDown() override { AdsManager::resetSharedState(); }

    // A scene with one AdsManager, created but not yet started.
    void load() { t.load({{"objects", {{{"name", "Ads"}, {"components", {adsManagerData()}}}}}}); }
    // Loaded and through its start, with the record cleared.
    AdsManager& started()
    {
        // Without the clearing, the many calls made by the start would stand in front of those a
        // test wants to compare. The reference is good only as long as this scene keeps its
        // component.
        load();
        t.frames(1);
        services.clearCalls();
        return *AdsManager::instance();
    }

    // Declared first so that it outlives the engine and its scene.
    testing_support::ScriptedAdServices services;
    Lines opened;
    testing_support::TestEngine t;
    eng::LogCapture log;
};

TEST_F(AdsManagerTest, CreationInitialisesTheBannerServiceAndStartRunsEveryServiceInOrder)
{
    load();
    // Only the app id is handed over at creation; no ad is requested until the start runs.
    EXPECT_EQ(services.calls(), Lines{"banner.initialize(app-1)"});
    ASSERT_NE(AdsManager::instance(), nullptr);

    services.clearCalls();
    t.frames(1);
    // The whole list is compared, so an extra call, a missing one or a changed order fails the
    // test. The handlers are subscribed after the load request, and some services are initialised
    // several times on the way.
    const Lines expected{
        // RequestBanner
        "banner.createBanner(unit-1, smart, top)", "banner#1.load(request)",
        // RequestInterstitial, with the five handlers of the first request
        "banner.createInterstitial(int-1)", "interstitial#1.load(request)", "interstitial#1.subscribe(loaded)",
        "interstitial#1.subscribe(failedToLoad)", "interstitial#1.subscribe(opening)",
        "interstitial#1.subscribe(closed)", "interstitial#1.subscribe(leavingApplication)",
        // InitPreloadAd
        "preload.initialize()", "preload.preloadInterstitial()",
        // InitVideoAd
        "video.initialize(game-1)",
        // CheckRewardedVideoIsAvailable with nothing ready
        "preload.isIncentivisedReady()", "video.isReady()", "preload.initialize()", "preload.loadIncentivised()",
        "video.initialize(game-1)",
        // ShowBanner
        "banner#1.show()",
        // InitPreloadAdRewardedVideo
        "preload.initialize()", "preload.loadIncentivised()",
        // and InitVideoAd once more
        "video.initialize(game-1)"};
    EXPECT_EQ(services.calls(), expected);
    // Three more frames add no calls: the requests belong to the start and are not repeated on
    // each update.
    t.frames(3);
    EXPECT_EQ(services.calls(), expected);
}

TEST_F(AdsManagerTest, ShowInterstitialAlwaysRequestsAFreshOneAndShowsOnlyWhenLoaded)
{
    AdsManager& ads = started();
    ads.ShowInterstitial();
    ads.ShowInterstitial();
    // The start has left interstitial 1 behind. The first show finds it not loaded and requests 2,
    // the second finds 2 not loaded and requests 3. No subscribe lines appear, since only the
    // first request attaches handlers.
    EXPECT_EQ(services.calls(),
              (Lines{"interstitial#1.isLoaded()", "banner.createInterstitial(int-1)", "interstitial#2.load(request)",
                     "interstitial#2.isLoaded()", "banner.createInterstitial(int-1)", "interstitial#3.load(request)"}));
    // The shared reference moves on to the newest interstitial, so the next show asks that one.
    EXPECT_EQ(AdsManager::interstitial, services.interstitials().back());

    services.clearCalls();
    services.setInterstitialLoaded(true);
    // Now interstitial 3 is loaded, so it is shown, and number 4 is requested straight after for
    // the next time.
    ads.ShowInterstitial();
    EXPECT_EQ(services.calls(), (Lines{"interstitial#3.isLoaded()", "interstitial#3.show()",
                                       "banner.createInterstitial(int-1)", "interstitial#4.load(request)"}));
}

TEST_F(AdsManagerTest, ASecondBannerRequestReloadsTheSameBanner)
{
    AdsManager& ads = started();
    // Keeps the reference from before the second request, to show that the banner object is reused
    // and not replaced by an equal one.
    const auto banner = AdsManager::bannerView;
    ads.RequestBanner();
    EXPECT_EQ(services.bannersCreated(), 1);
    EXPECT_EQ(AdsManager::bannerView, banner);
    EXPECT_EQ(services.calls(), Lines{"banner#1.load(request)"});
}

TEST_F(AdsManagerTest, CheckRewardedVideoIsAvailableAsksThePreloadServiceFirst)
{
    // When both services say no, the check itself starts loading on both. It still returns false
    // for this call, and an ad can only be found by a later one.
    const Lines loadBoth{"preload.isIncentivisedReady()", "video.isReady()", "preload.initialize()",
                         "preload.loadIncentivised()", "video.initialize(game-1)"};
    struct Case {
        bool incentivised;
        bool video;
        bool available;
        Lines calls;
    };
    // With an incentivised ad ready the video service isn't asked at all, which is why the first
    // two cases record the same single line. One component serves all cases, so both flags are set
    // anew and the record is cleared each time.
    const Case cases[] = {
        {true, true, true, {"preload.isIncentivisedReady()"}},
        {true, false, true, {"preload.isIncentivisedReady()"}},
        {false, true, true, {"preload.isIncentivisedReady()", "video.isReady()"}},
        {false, false, false, loadBoth},
    };
    AdsManager& ads = started();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "incentivised " << c.incentivised << ", video " << c.video);
        services.setIncentivisedReady(c.incentivised);
        services.setVideoReady(c.video);
        services.clearCalls();
        EXPECT_EQ(ads.CheckRewardedVideoIsAvailable(), c.available);
        EXPECT_EQ(services.calls(), c.calls);
    }
}

TEST_F(AdsManagerTest, WithNothingReadyEveryAvailabilityCheckStartsLoadingOnBothServices)
{
    AdsManager& ads = started();
    for (int mission = 0; mission < 10; ++mission) {
        EXPECT_FALSE(ads.CheckRewardedVideoIsAvailable());
    }
    auto count = [&](const std::string& line) {
        return std::count(services.calls().begin(), services.calls().end(), line);
    };
    // Ten checks give ten loads on each service, as nothing holds back a repeated request. The
    // start's own calls were cleared beforehand; with them the counts would be 12 and 13.
    EXPECT_EQ(count("preload.loadIncentivised()"), 10);
    EXPECT_EQ(count("video.initialize(game-1)"), 10);
}

TEST_F(AdsManagerTest, RewardedShowFallsBackToTheDefaultVideoPlacementWithoutAResult)
{
    struct Case {
        bool incentivised;
        bool video;
        Lines calls;
    };
    // In the second case video.isReady() appears twice: once for the availability check and once
    // more from the ordinary video show, which asks again before showing and then initialises. The
    // last case shows nothing and only starts loading.
    const Case cases[] = {
        {true, true, {"preload.isIncentivisedReady()", "preload.showIncentivised()", "preload.loadIncentivised()"}},
        {false, true,
         {"preload.isIncentivisedReady()", "video.isReady()", "video.isReady()", "video.show()",
          "video.initialize(game-1)"}},
        {false, false,
         {"preload.isIncentivisedReady()", "video.isReady()", "preload.initialize()", "preload.loadIncentivised()",
          "video.initialize(game-1)"}},
    };
    AdsManager& ads = started();
    // A finished result is set up so that a reward would be paid if this path listened for one. It
    // shows the video without a placement name, unlike the rewarded show, and so neither the
    // reward line nor the cash entry may appear.
    services.setRewardedResult(eng::ShowResult::Finished);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "incentivised " << c.incentivised << ", video " << c.video);
        services.setIncentivisedReady(c.incentivised);
        services.setVideoReady(c.video);
        services.clearCalls();
        ads.ShowPreloadAd_video_RewardedVideo();
        EXPECT_EQ(services.calls(), c.calls);
    }
    EXPECT_FALSE(log.contains("Video completed - Offer a reward to the player"));
    EXPECT_FALSE(t.engine().settings().hasKey("cash"));
}

TEST_F(AdsManagerTest, VideoAndPreloadShowsOnlyWhenReadyAndAlwaysReload)
{
    AdsManager& ads = started();
    ads.ShowVideoAd();
    ads.ShowPreloadAd();
    // Neither ad is ready here, so each call asks, shows nothing and still starts a load. In the
    // second round the same lines return with a show between the question and the reload.
    EXPECT_EQ(services.calls(), (Lines{"video.isReady()", "video.initialize(game-1)",
                                       "preload.hasPreloadedInterstitial()", "preload.initialize()",
                                       "preload.preloadInterstitial()"}));
    services.setVideoReady(true);
    services.setPreloadReady(true);
    services.clearCalls();
    ads.ShowVideoAd();
    ads.ShowPreloadAd();
    EXPECT_EQ(services.calls(),
              (Lines{"video.isReady()", "video.show()", "video.initialize(game-1)", "preload.hasPreloadedInterstitial()",
                     "preload.showInterstitial()", "preload.initialize()", "preload.preloadInterstitial()"}));
}

// One outcome of a rewarded video. cashBefore says whether 250 is already saved, and cashAfter is
// the amount read afterwards, where 0 also stands for no entry at all.
struct RewardCase {
    eng::ShowResult result;
    bool cashBefore;
    int cashAfter;
    eng::LogLevel level;
    std::string line;
};

class HandleShowResultTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(HandleShowResultTest, OnlyAFinishedVideoPaysCash)
{
    const RewardCase& c = GetParam();
    AdsManager& ads = started();
    eng::Settings& settings = t.engine().settings();
    // A second balance that must stay at 40, which shows that the reward goes into cash alone.
    settings.setInt("totalCoins", 40);
    if (c.cashBefore) {
        settings.setInt("cash", 250);
    }
    // The scripted service answers within the show call, so the log and the settings can be
    // compared right after it.
    services.setRewardedResult(c.result);
    log.clear();
    ads.ShowRewardedVideo_Video_Callback();
    EXPECT_EQ(services.calls(), Lines{"video.show(rewardedVideo)"});
    EXPECT_EQ(log.lines(), (std::vector<eng::LogCapture::Line>{{c.level, c.line}}));
    // Reading a missing entry gives 0, just like a saved 0, so the key is checked too. A skipped
    // or failed video must not create it; a finished one does, and pays 100, so 250 becomes 350
    // and no entry becomes 100.
    EXPECT_EQ(settings.hasKey("cash"), c.cashBefore || c.cashAfter != 0);
    EXPECT_EQ(settings.getInt("cash"), c.cashAfter);
    EXPECT_EQ(settings.getInt("totalCoins"), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Results, HandleShowResultTest,
    ::testing::Values(
        RewardCase{eng::ShowResult::Finished, false, 100, eng::LogLevel::Info,
                   "Video completed - Offer a reward to the player"},
        RewardCase{eng::ShowResult::Finished, true, 350, eng::LogLevel::Info,
                   "Video completed - Offer a reward to the player"},
        RewardCase{eng::ShowResult::Skipped, false, 0, eng::LogLevel::Warning,
                   "Video was skipped - Do NOT reward the player"},
        RewardCase{eng::ShowResult::Skipped, true, 250, eng::LogLevel::Warning,
                   "Video was skipped - Do NOT reward the player"},
        RewardCase{eng::ShowResult::Failed, false, 0, eng::LogLevel::Error, "Video failed to show"},
        RewardCase{eng::ShowResult::Failed, true, 250, eng::LogLevel::Error, "Video failed to show"}));

TEST_F(AdsManagerTest, ALateRewardedResultIsHandledOnceAndOnlyByALiveComponent)
{
    AdsManager& ads = started();
    ads.ShowRewardedVideo_Video_Callback();
    // No result was set beforehand, so the show leaves its callback waiting. The returned number
    // is how many callbacks were answered: 1 at first, then 0 because the callback is used up, and
    // the cash stays at a single 100.
    EXPECT_EQ(services.deliverRewardedResult(eng::ShowResult::Finished), 1);
    EXPECT_EQ(services.deliverRewardedResult(eng::ShowResult::Finished), 0);
    EXPECT_EQ(t.engine().settings().getInt("cash"), 100);

    ads.ShowRewardedVideo_Video_Callback();
    // Loading an empty scene removes the component while its second callback is still waiting. The
    // service does answer that callback, hence the 1, but nothing is logged or paid. The cash from
    // before is still there, as the settings outlast the scene.
    t.load({{"objects", nlohmann::json::array()}});
    log.clear();
    EXPECT_EQ(services.deliverRewardedResult(eng::ShowResult::Finished), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(t.engine().settings().getInt("cash"), 100);
}

TEST_F(AdsManagerTest, SceneBoundResultCodesMapToResultsAndOthersDoNothing)
{
    AdsManager& ads = started();
    log.clear();
    // Code 2 means a finished video and pays 100. For 7 and -1 the call still returns true,
    // because the method was found, but they match no result and so write no line and pay nothing.
    EXPECT_TRUE(ads.callMethod("HandleShowResult", 2));
    EXPECT_TRUE(ads.callMethod("HandleShowResult", 7));
    EXPECT_TRUE(ads.callMethod("HandleShowResult", -1));
    EXPECT_EQ(log.texts(), Lines{"Video completed - Offer a reward to the player"});
    EXPECT_EQ(t.engine().settings().getInt("cash"), 100);
}

TEST_F(AdsManagerTest, ShowLocationAdAttachesTheCallbacksOnceAndShowsEveryTime)
{
    AdsManager& ads = started();
    for (int i = 0; i < 3; ++i) {
        ads.ShowLocationAd();
    }
    // The callbacks are attached by the first show only, and the flag checked below remembers it.
    // Attaching them on every show would make one event write three lines.
    EXPECT_EQ(services.calls(), (Lines{"location.attachCallbacks()", "location.showInterstitial(Default)",
                                       "location.showInterstitial(Default)", "location.showInterstitial(Default)"}));
    EXPECT_TRUE(ads.isHandleLocationAdEvent);
    log.clear();
    services.fireDidCacheInterstitial("Default");
    EXPECT_EQ(log.texts(), Lines{"didCacheInterstitial: Default"});
}

TEST_F(AdsManagerTest, LocationAdCallbacksWriteTheirLines)
{
    AdsManager& ads = started();
    ads.ShowLocationAd();
    log.clear();
    services.fireDidInitialize(true);
    services.fireDidInitialize(false);
    services.fireDidFailToLoadInterstitial("Default", "NoAdFound");
    services.fireDidDismissInterstitial("Default");
    services.fireDidCloseInterstitial("Default");
    services.fireDidClickInterstitial("Default");
    // Another location name than the one shown, to prove that the line takes it from the event.
    services.fireDidCacheInterstitial("Level Complete");
    EXPECT_EQ(log.texts(), (Lines{"didInitialize: True", "didInitialize: False",
                                  "didFailToLoadInterstitial: NoAdFound at location Default",
                                  "didDismissInterstitial: Default", "didCloseInterstitial: Default",
                                  "didClickInterstitial: Default", "didCacheInterstitial: Level Complete"}));
    // Even the failure to load is written as plain information, not as a warning or an error.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, eng::LogLevel::Info);
    }
}

TEST_F(AdsManagerTest, OnlyTheFirstInterstitialOfAComponentWritesTheEventLines)
{
    struct Case {
        eng::InterstitialEvent event;
        std::string line;
    };
    // The lines are compared character for character, with the event's text placed directly after
    // each prefix.
    const Case cases[] = {
        {eng::InterstitialEvent::Loaded, "Interstitialload success: args"},
        {eng::InterstitialEvent::FailedToLoad, "Interstitial Failed to load: No fill"},
        {eng::InterstitialEvent::Opening, "Interstitial opens/Clicked: args"},
        {eng::InterstitialEvent::Closed, "Interstitial closed: args"},
        {eng::InterstitialEvent::LeavingApplication, "ad click caused the user to leave the applicationargs"},
    };
    AdsManager& ads = started();
    ads.ShowInterstitial();
    // One interstitial comes from the start and one from the show above. The test stops here if
    // either is absent, since both are indexed next.
    ASSERT_EQ(services.interstitials().size(), 2u);
    const auto& first = *services.interstitials()[0];
    const auto& second = *services.interstitials()[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = c.event == eng::InterstitialEvent::FailedToLoad ? "No fill" : "args";
        log.clear();
        // The second interstitial is fired first, while the log is empty, so that its silence can
        // be seen before the first one writes its line.
        second.fire(c.event, text);
        EXPECT_TRUE(log.lines().empty());
        first.fire(c.event, text);
        EXPECT_EQ(log.lines(), (std::vector<eng::LogCapture::Line>{{eng::LogLevel::Info, c.line}}));
    }
}

TEST_F(AdsManagerTest, DestroyAllAdsHidesAndDestroysButKeepsTheReferences)
{
    load();
    services.clearCalls();
    // Before the start there is neither a banner nor an interstitial, so nothing is called. The
    // loading call that creation made was cleared just above.
    AdsManager::instance()->DestroyAllAds();
    EXPECT_TRUE(services.calls().empty());

    AdsManager& ads = started();
    ads.DestroyAllAds();
    // The banner is hidden before it is destroyed; the interstitial is only destroyed. Both
    // references stay set afterwards, so a reference that isn't null doesn't prove that the ad
    // still exists.
    EXPECT_EQ(services.calls(), (Lines{"banner#1.hide()", "banner#1.destroy()", "interstitial#1.destroy()"}));
    EXPECT_NE(AdsManager::bannerView, nullptr);
    EXPECT_NE(AdsManager::interstitial, nullptr);
}

TEST_F(AdsManagerTest, OutsideLinksGoThroughTheUrlOpener)
{
    AdsManager& ads = started();
    ads.RateUs();
    ads.MoreApps();
    ads.PrivacyPolicy();
    EXPECT_EQ(opened, (Lines{"https://example.com/rate", "https://example.com/more", "http://example.com/privacy"}));
}

TEST_F(AdsManagerTest, ALinkThatIsNotAWebAddressIsRefused)
{
    // The system's own opener takes the place of the recording one, because the expected error
    // line is written by it. Each link has to be refused with exactly one such line.
    t.engine().setUrlOpener(std::make_unique<eng::SystemUrlOpener>());
    AdsManager& ads = started();
    for (const std::string link : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b; rm -rf ~", ""}) {
        SCOPED_TRACE(link);
        // The link is read when the button's method runs, so changing the field after the start is
        // enough. The third link shows that a right beginning alone does not make an address
        // acceptable.
        ads.rateUsLink = link;
        log.clear();
        ads.RateUs();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("only http and https"), std::string::npos);
    }
}

TEST_F(AdsManagerTest, TheLastCreatedIsTheInstanceAndEachComponentAttachesItsOwnHandlers)
{
    t.load({{"objects",
             {{{"name", "A"}, {"components", {adsManagerData("app-a")}}},
              {{"name", "B"}, {"components", {adsManagerData("app-b")}}}}}});
    auto* a = t.object("A").getComponent<AdsManager>();
    auto* b = t.object("B").getComponent<AdsManager>();
    // Both components are created by the load, A before B, and the later one takes the place of
    // the earlier as the instance.
    EXPECT_EQ(AdsManager::instance(), b);
    t.frames(1);
    EXPECT_TRUE(a->isHandleEvents);
    EXPECT_TRUE(b->isHandleEvents);
    // The banner is shared, so the second component reuses the first one's. Each component still
    // requests its own interstitial in its start and attaches one set of handlers to it.
    EXPECT_EQ(services.bannersCreated(), 1);
    ASSERT_EQ(services.interstitials().size(), 2u);
    EXPECT_EQ(services.interstitials()[0]->handlerCount(eng::InterstitialEvent::Closed), 1);
    EXPECT_EQ(services.interstitials()[1]->handlerCount(eng::InterstitialEvent::Closed), 1);
}

TEST_F(AdsManagerTest, ARemovedInstanceIsAbsentAndItsHandlersGoQuiet)
{
    AdsManager& ads = started();
    ads.ShowLocationAd();
    // From here on the reference ads must not be used. The interstitial and the location callbacks
    // live on in the services, and the events fired below check that they no longer reach the
    // removed component.
    t.scene().destroy(t.object("Ads"));
    t.frames(1);
    EXPECT_EQ(AdsManager::instance(), nullptr);

    log.clear();
    services.interstitials()[0]->fire(eng::InterstitialEvent::Loaded, "args");
    services.fireDidInitialize(true);
    EXPECT_TRUE(log.lines().empty());

    // The shared banner stays for the next component, which reloads it.
    load();
    t.frames(1);
    EXPECT_NE(AdsManager::instance(), nullptr);
    EXPECT_EQ(services.bannersCreated(), 1);
}

TEST_F(AdsManagerTest, EveryOperationCanBeBoundByName)
{
    AdsManager& ads = started();
    for (const char* name :
         {"InitAllAds", "RequestBanner", "ShowBanner", "HideBanner", "RequestInterstitial", "ShowInterstitial",
          "InitVideoAd", "ShowVideoAd", "ShowRewardedVideo_Video_Callback", "InitPreloadAd", "ShowPreloadAd",
          "InitPreloadAdRewardedVideo", "ShowPreloadAdRewardedVideo", "CheckRewardedVideoIsAvailable",
          "ShowPreloadAd_video_RewardedVideo", "SetLocationAdEvents", "ShowLocationAd", "DestroyAllAds", "RateUs",
          "MoreApps", "PrivacyPolicy"}) {
        // callMethod returns true when the name is bound, so this guards the names that scene data
        // may use. The operations really run, in this order and on the same component.
        EXPECT_TRUE(ads.callMethod(name)) << name;
    }
    // Methods that take an argument are bound as well and are called with a value of their own
    // type, a bool and a string here.
    EXPECT_TRUE(ads.callMethod("didInitialize", true));
    EXPECT_TRUE(ads.callMethod("HandleOnAdClosed", std::string("args")));
}

// Stands outside the fixture, so it clears the shared state itself at both ends.
TEST(AdsManagerWithoutServices, TheFallbackServicesShowNothing)
{
    AdsManager::resetSharedState();
    testing_support::TestEngine t;
    eng::AdServices& none = eng::AdServiceLocator::services(t.engine());
    eng::AdServiceLocator::provide(t.engine(), nullptr);
    // Compared by address: providing null brings back the very same fallback object that was in
    // use before anything was provided.
    ASSERT_EQ(&eng::AdServiceLocator::services(t.engine()), &none);
    t.load({{"objects", {{{"name", "Ads"}, {"components", {adsManagerData()}}}}}});
    t.frames(1);
    AdsManager& ads = *AdsManager::instance();
    eng::LogCapture log;
    EXPECT_FALSE(ads.CheckRewardedVideoIsAvailable());
    ads.ShowInterstitial();
    ads.ShowLocationAd();
    ads.ShowPreloadAd_video_RewardedVideo();
    ads.ShowRewardedVideo_Video_Callback();
    ads.DestroyAllAds();
    // The log is opened after the start, so it holds only the calls above. The rewarded video is
    // the one that reports back, with a failure; the other operations stay silent.
    EXPECT_EQ(log.texts(), Lines{"Video failed to show"});
    EXPECT_EQ(t.engine().settings().getInt("cash"), 0);
    AdsManager::resetSharedState();
}

} // namespace
