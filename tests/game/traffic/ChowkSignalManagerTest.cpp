/*
 * Runs a junction of signal posts frame by frame and compares the lamps with the expected cycle.
 * build() loads a junction with all lamps lit, lights() condenses the posts to one letter each,
 * and record() keeps the frames on which that text changes. With real delays the frame numbers
 * prove the timing; with zero delays the cycle moves one step per frame, so a frame count names a
 * step. The log capture shows whether faults are reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/traffic/ChowkSignalManager.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using sniper::ChowkSignalManager;

json post(int index, bool lampsLit)
{
    json lamps = json::array();
    for (const char* name : {"Red", "Yellow", "Green"}) {
        lamps.push_back({{"name", name}, {"active", lampsLit}});
    }
    lamps.push_back({{"name", "Stop"}, {"tag", "sigstop"}});
    return {{"name", "Post" + std::to_string(index)}, {"children", lamps}};
}

// At 60 frames a second these are 60, 30 and 120 frames, different enough to tell from the frame
// numbers which delay was used.
struct Delays {
    float green = 1.0f, yellow = 0.5f, red = 2.0f;
};

class ChowkSignalManagerTest : public ::testing::Test {
protected:
    // Every lamp starts lit, so a post the cycle never switches stays recognisable.
    void build(int chowkType, int posts, Delays d = {})
    {
        json children = json::array();
        for (int i = 0; i < posts; ++i) {
            children.push_back(post(i, true));
        }
        t.load({{"objects",
                 {{{"name", "Chowk"},
                   {"components",
                    {{{"type", "ChowkSignalManager"},
                      {"signalChowkType", chowkType},
                      {"greenLightDelay", d.green},
                      {"YellowLightDelay", d.yellow},
                      {"RedLightDelay", d.red}}}},
                   {"children", children}}}}});
        posts_ = posts;
    }

    // One letter per post: the lit lamp, or '*' unless exactly one is lit.
    std::string lights()
    {
        std::string out;
        for (int i = 0; i < posts_; ++i) {
            const eng::GameObject& p = t.object("Chowk/Post" + std::to_string(i));
            std::string lit;
            for (const char* lamp : {"Red", "Yellow", "Green"}) {
                if (p.child(lamp)->activeSelf()) {
                    lit += lamp[0];
                }
            }
            // A post with only Yellow lit gives Y; an untouched post collects RYG, three letters,
            // and gives a star.
            out += lit.size() == 1 ? lit[0] : '*';
        }
        return out;
    }

    // The lights after each change, with the frame it happened on.
    std::vector<std::pair<int, std::string>> record(int frames)
    {
        std::vector<std::pair<int, std::string>> changes;
        // Starting empty makes frame 1 count as a change, so the first entry shows the state after
        // one frame.
        std::string last;
        for (int f = 1; f <= frames; ++f) {
            t.frames(1);
            if (lights() != last) {
                last = lights();
                changes.emplace_back(f, last);
            }
        }
        return changes;
    }

    testing_support::TestEngine t;
    eng::LogCapture log;
    int posts_ = 0;
};

using Changes = std::vector<std::pair<int, std::string>>;

TEST_F(ChowkSignalManagerTest, ThreeWayCycleRunsPassAfterPassAndLeavesAFourthPostAlone)
{
    build(3, 4);
    // Green 1 s = 60 frames, yellow 0.5 s = 30, the second green (RedLightDelay) 2 s = 120.
    const Changes expected = {{1, "GRR*"},   {61, "YYR*"},  {91, "RGR*"},  {211, "RYY*"},
                              {241, "RRG*"}, {301, "YRY*"}, {331, "GRR*"}, {391, "YYR*"}};
    // A pass lasts 60 + 30 + 120 + 30 + 60 + 30 = 330 frames, so frame 331 repeats the lights of
    // frame 1.
    EXPECT_EQ(record(400), expected);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ChowkSignalManagerTest, FourWayCycleHandsTheGreenRoundAllFourPosts)
{
    build(4, 4);
    const Changes expected = {{1, "GRRR"},   {61, "YYRR"},  {91, "RGRR"},  {211, "RYYR"},
                              {241, "RRGR"}, {301, "RRYY"}, {331, "RRRG"}, {451, "YRRY"},
                              {481, "GRRR"}};
    // The fourth post adds a green of 120 frames and a yellow of 30, making a pass of 480, so the
    // next begins on frame 481.
    EXPECT_EQ(record(490), expected);
}

TEST_F(ChowkSignalManagerTest, AnyTypeOtherThanThreeIsAFourWayCycle)
{
    for (int type : {0, 4, 7, -3}) {
        build(type, 4, {0.0f, 0.0f, 0.0f});
        t.frames(6);
        // Frame 6 is the sixth step, where a three-way cycle would show YRY and leave the last
        // post lit.
        EXPECT_EQ(lights(), "RRYY") << type;
    }
}

TEST_F(ChowkSignalManagerTest, ZeroDelaysMoveOneStepPerFrameWithNoGapBetweenPasses)
{
    build(3, 3, {0.0f, 0.0f, 0.0f});
    const std::vector<std::string> pass = {"GRR", "YYR", "RGR", "RYY", "RRG", "YRY"};
    const auto changes = record(14);
    // Fourteen changes in 14 frames cover two passes of six and two steps more, so an idle frame
    // between passes would be noticed.
    ASSERT_EQ(changes.size(), 14u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, static_cast<int>(i) + 1);
        EXPECT_EQ(changes[i].second, pass[i % pass.size()]) << "frame " << i + 1;
    }
}

TEST_F(ChowkSignalManagerTest, ATypeChangeShowsFromTheNextPass)
{
    build(3, 4, {0.0f, 0.0f, 0.0f});
    t.frames(2); // second step of the first three-way pass
    t.object("Chowk").getComponent<ChowkSignalManager>()->signalChowkType = 4;
    t.frames(4);
    EXPECT_EQ(lights(), "YRY*") << "the running pass keeps its three-way table";
    // Frame 7 opens a new pass, which reads the type again and switches the fourth post for the
    // first time.
    t.frames(1);
    EXPECT_EQ(lights(), "GRRR");
    // Frame 12 is the sixth step of the four-way pass.
    t.frames(5);
    EXPECT_EQ(lights(), "RRYY");
}

TEST_F(ChowkSignalManagerTest, StandsStillAtTimeScaleZero)
{
    build(3, 3);
    t.frames(30);
    t.engine().setTimeScale(0.0f);
    // Frames at scale zero do not use up the delay. The change due on frame 61 therefore comes
    // after 30 frames before the pause and 31 after it.
    t.frames(300);
    EXPECT_EQ(lights(), "GRR");
    t.engine().setTimeScale(1.0f);
    t.frames(30);
    EXPECT_EQ(lights(), "GRR") << "one frame of the green second is still to run";
    t.frames(1);
    EXPECT_EQ(lights(), "YYR");
}

TEST_F(ChowkSignalManagerTest, ADeactivatedJunctionStopsItsCycle)
{
    build(3, 3, {0.0f, 0.0f, 0.0f});
    t.frames(3);
    t.object("Chowk").setActive(false);
    t.frames(5);
    t.object("Chowk").setActive(true);
    // The lights stay at the third step, reached before the switch-off. A cycle that carried on
    // from there would have shown YYR by now.
    t.frames(5);
    EXPECT_EQ(lights(), "RGR");
}

TEST_F(ChowkSignalManagerTest, TooFewPostsIsReportedOnceAndNothingIsSwitched)
{
    build(4, 3, {0.0f, 0.0f, 0.0f});
    // With zero delays ten frames would be enough for a running cycle to switch every post; the
    // stars show the lamps as loaded.
    t.frames(10);
    EXPECT_EQ(lights(), "***");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("needs 4 signal posts"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("Chowk"), std::string::npos);
}

TEST_F(ChowkSignalManagerTest, ALampRemovedDuringTheCycleStopsItWithAReport)
{
    build(3, 3, {0.0f, 0.0f, 0.0f});
    t.frames(2);
    eng::GameObject& post1 = t.object("Chowk/Post1");
    t.scene().destroy(*post1.child("Stop"));
    // Post1 is due to turn green on the next step. Two of its children are gone, but one report is
    // expected, and none on the frames that follow.
    t.scene().destroy(*post1.child("Green"));
    t.frames(5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Post1"), std::string::npos) << log.lines()[0].text;
}

} // namespace
