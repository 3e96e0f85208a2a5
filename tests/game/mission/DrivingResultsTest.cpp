/*
 * Checks what the end of a driving mission does to the stored cash, the mission number, the
 * dialogues and the ads, and how parking spots are chosen when a mission starts. Each test writes
 * its settings first and then calls build(), which loads a small scene and runs one frame, so the
 * values are in place when the components start. After that a test acts through `results` or reads
 * `manager`, and compares the settings, the active objects, the captured log and the recorded ad
 * calls. Loops call build() again on the same engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "game/ads/AdsManager.h"
#include "game/mission/GameCompleteScript.h"
#include "game/mission/LevelManager.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ScriptedAdServices.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using nlohmann::json;
using sniper::GameCompleteScript;
using sniper::LevelManager;

// The result component with its two dialogues, the briefing with the cash
// text, `spots` candidate parking spots, and the ad manager.
class DrivingResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ad manager keeps state that outlives a fixture, so it is cleared both before and
        // after a test; otherwise the outcome would depend on the order of the tests.
        sniper::AdsManager::resetSharedState();
        // Must come before build() loads the AdsManager template, so that the manager finds the
        // scripted services.
        eng::AdServiceLocator::provide(t.engine(), &ads);
    }
    void TearDown() override { sniper::AdsManager::resetSharedState(); }

    // Settings have to be stored before this call, since the mission is set up inside it.
    // `results` and `manager` belong to the scene built last, so they are fetched again on each
    // call.
    void build(int spots)
    {
        json candidates = json::array();
        for (int i = 0; i < spots; ++i) {
            // Candidates start inactive, 10 units apart (x = 0, 10, 20 for three), so an active
            // one can only have been switched on by the code under test. The dialogues below start
            // inactive for the same reason.
            candidates.push_back({{"name", "Spot" + std::to_string(i)}, {"active", false}, {"position", {i * 10, 0, 0}}});
        }
        t.load(scene({{{"template", "AdsManager"}},
                      {{"name", "Complete"}, {"active", false}},
                      {{"name", "Failed"}, {"active", false}},
                      {{"name", "Briefing"}, {"active", false}},
                      {{"name", "Cash"}, {"components", {component("Text")}}},
                      {{"name", "Spots"}, {"children", candidates}},
                      object("Manager", {0, 0, 0},
                             {component("GameCompleteScript", {{"LevelCompDialog", "Complete"}, {"LevelFailDialog", "Failed"}}),
                              component("LevelManager", {{"objectivedialoge", "Briefing"}, {"parkingpos", "Spots"}, {"cashtext", "Cash"}})})}));
        t.frames(1);
        results = t.object("Manager").getComponent<GameCompleteScript>();
        manager = t.object("Manager").getComponent<LevelManager>();
        // Drops the calls made while loading, so a test sees only those its own actions cause.
        ads.clearCalls();
    }

    bool adsCalled(const std::string& call) const
    {
        // Matches the whole recorded text, arguments included, not a part of it.
        return std::find(ads.calls().begin(), ads.calls().end(), call) != ads.calls().end();
    }
    eng::Settings& stored() { return t.engine().settings(); }

    // Declared before the engine, which is given its address in SetUp(): members are destroyed in
    // reverse order, so the services outlive the engine.
    ScriptedAdServices ads;
    TestEngine t{SNIPER_SOURCE_DIR "/scenes", 1234, true};
    GameCompleteScript* results = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(DrivingResultsTest, LevelCompletePaysOnceAdvancesTheMissionAndShowsThePreloadedAd)
{
    stored().setInt("levelno", 3);
    build(2);
    // Opened after build(), so lines logged while loading do not count towards the single line
    // expected below.
    eng::LogCapture log;
    results->LevelComplete();
    EXPECT_EQ(stored().getInt("cash"), 1500);
    EXPECT_EQ(stored().getInt("levelno"), 4);
    EXPECT_EQ(stored().getInt("unlocklevelno"), 4);
    EXPECT_TRUE(t.object("Complete").activeSelf());
    EXPECT_EQ(t.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(adsCalled("preload.hasPreloadedInterstitial()"));
    EXPECT_EQ(log.count("level complete"), 1);

    // From here on, the first result must block all three entry points: no second payment, no
    // failure dialogue, no ad call and no further log line.
    ads.clearCalls();
    results->LevelComplete();
    results->TimeUp();
    results->LevelFail();
    EXPECT_EQ(stored().getInt("cash"), 1500) << "a result is shown once";
    EXPECT_EQ(stored().getInt("levelno"), 4);
    EXPECT_FALSE(t.object("Failed").activeSelf());
    EXPECT_TRUE(ads.calls().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DrivingResultsTest, TheMissionNumberGoesRoundAfterTheFifteenth)
{
    struct Case {
        int levelno, unlock;
        int nextLevelno, nextUnlock;
    };
    // Only 15 itself wraps to 1, and the unlocked number then stays at 9 instead of falling back.
    // 14 leads to 15 as usual, and 40 goes on to 41, pulling the unlocked number up from 3 with
    // it.
    for (const Case& c : {Case{15, 9, 1, 9}, Case{14, 14, 15, 15}, Case{0, 0, 1, 1}, Case{40, 3, 41, 41}}) {
        SCOPED_TRACE(c.levelno);
        stored().setInt("levelno", c.levelno);
        stored().setInt("unlocklevelno", c.unlock);
        build(2);
        results->LevelComplete();
        EXPECT_EQ(stored().getInt("levelno"), c.nextLevelno);
        EXPECT_EQ(stored().getInt("unlocklevelno"), c.nextUnlock);
    }
}

TEST_F(DrivingResultsTest, FailureAndTimeUpShareTheFailureDialogueAndTheInterstitial)
{
    for (const bool timeUp : {false, true}) {
        SCOPED_TRACE(timeUp ? "TimeUp" : "LevelFail");
        stored().setInt("levelno", 2);
        stored().setInt("cash", 40);
        build(2);
        eng::LogCapture log;
        timeUp ? results->TimeUp() : results->LevelFail();
        EXPECT_TRUE(log.contains(timeUp ? "Time up" : "level Fail"));
        EXPECT_TRUE(t.object("Failed").activeSelf());
        EXPECT_FALSE(t.object("Complete").activeSelf());
        EXPECT_EQ(t.engine().time().timeScale, 0.0f);
        // Failure creates its interstitial through the banner service, whereas completing a level
        // asks the preload service whether one is ready.
        EXPECT_TRUE(adsCalled("banner.createInterstitial(ca-app-pub-0000000000000000/2000000000)"));
        EXPECT_EQ(stored().getInt("cash"), 40);
        EXPECT_EQ(stored().getInt("levelno"), 2);
        // The block on a second result also holds across kinds: completing after a failure must
        // leave the 40 untouched.
        results->LevelComplete();
        EXPECT_EQ(stored().getInt("cash"), 40);
        // Lets the clock run again, so that the zero expected in the second pass is not simply
        // left over from the first.
        t.engine().setTimeScale(1.0f);
    }
}

// The balance is a 32-bit integer: a reward beyond its end stops there.
TEST_F(DrivingResultsTest, StoredCashStopsAtTheTopOfItsRange)
{
    const int top = std::numeric_limits<std::int32_t>::max();
    // Leaves room for 1000 more, less than the 1500 that a completed level pays in the first test,
    // so a plain addition would overflow.
    stored().setInt("cash", top - 1000);
    build(2);
    results->LevelComplete();
    EXPECT_EQ(stored().getInt("cash"), top);
    auto* ads_ = sniper::AdsManager::instance();
    ASSERT_NE(ads_, nullptr);
    // A finished ad reported with the balance already full must not push it past the end either.
    ads_->HandleShowResult(eng::ShowResult::Finished);
    EXPECT_EQ(stored().getInt("cash"), top);
}

TEST_F(DrivingResultsTest, WithoutADrivingMissionTheManagerOnlyShowsTheCash)
{
    stored().setInt("cash", 320);
    build(3);
    EXPECT_EQ(t.object("Cash").getComponent<eng::Text>()->text, "320");
    EXPECT_FALSE(t.object("Briefing").activeSelf());
    EXPECT_EQ(t.object("Spots").children().size(), 3u);
    EXPECT_TRUE(manager->pickedSpots().empty());
    // `lastparking` is static, so it must be null here even if an earlier test in the same process
    // has picked spots.
    EXPECT_EQ(LevelManager::lastparking, nullptr);
}

TEST_F(DrivingResultsTest, OfThreeCandidatesTwoDistinctSpotsShowAndTheThirdStaysHidden)
{
    stored().setInt("levelno", 5);
    std::set<std::string> pairs;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Seeded before build(), because the draw takes place inside it.
        eng::Random::seed(seed);
        build(3);
        EXPECT_TRUE(t.object("Briefing").activeSelf());
        const auto& picked = manager->pickedSpots();
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_NE(picked[0], picked[1]);
        EXPECT_EQ(LevelManager::lastparking, picked[1]);
        EXPECT_EQ(LevelManager::TotalsParking, 2);
        EXPECT_EQ(LevelManager::passenger, 0);
        for (const eng::ObjectRef& spot : picked) {
            EXPECT_TRUE(spot->activeInHierarchy());
            EXPECT_EQ(spot->parent(), nullptr) << "taken out of the candidates";
        }
        // Three candidates less the two moved to the scene root leave one.
        ASSERT_EQ(t.object("Spots").children().size(), 1u);
        EXPECT_FALSE(t.object("Spots").children()[0]->activeSelf());
        // The names are joined in the order picked, so Spot0Spot1 and Spot1Spot0 count as
        // different outcomes. Six seeds must give at least two.
        pairs.insert(picked[0]->name() + picked[1]->name());
    }
    EXPECT_GT(pairs.size(), 1u) << "the spots are drawn at random";
}

TEST_F(DrivingResultsTest, TooFewCandidatesIsOneErrorLineAndNoSpot)
{
    stored().setInt("levelno", 1);
    // Opened before build() this time, since the error is logged during it.
    eng::LogCapture log;
    build(1);
    EXPECT_TRUE(manager->pickedSpots().empty());
    EXPECT_FALSE(t.object("Spots/Spot0").activeSelf());
    // An assertion rather than an expectation, because the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("SetParking(2) needs 2 candidate spots under 'Spots', which has 1"),
              std::string::npos)
        << log.lines()[0].text;
}

} // namespace
