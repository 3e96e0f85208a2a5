/*
 * Checks how deaths, walks and calls of the people in a mission turn into result events and
 * animator flags. Each test sets the level, loads one shared scene, steps the engine and then
 * reads the events gathered by the fixture and the animator of the person concerned. The mission
 * state in the constants outlives a load, so loops over several cases reset it before starting the
 * next one.
 */
#include "game/targets/CiviliansController.h"
#include "platform/waypoint_kit.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

using sniper::CiviliansController;
using sniper::Constants;
using testing_support::object;

json person(const std::string& tmpl, const std::string& name, const eng::Vec3& at)
{
    return {{"template", tmpl}, {"name", name}, {"position", {at.x, at.y, at.z}}};
}

// A walker with a path, a caller, the hostage and the criminal who holds her.
json peopleScene()
{
    // He starts 10 m short of waypoint A, which leaves room for more than 2 m of straight walking
    // in the three seconds the walking test measures.
    json walker = person("Civilian", "Walker", {-10, 0, 20});
    walker["components"] = {{{"type", "PathFollower"}, {"waypoints", {"A", "B"}}}};
    json caller = person("Caller", "Caller", {10, 0, 20});
    caller["components"] = {{{"type", "PathFollower"}, {"waypoints", {"A", "B"}}}};
    return world({object("A", {-10, 0, 30}, json::array()), object("B", {10, 0, 30}, json::array()), walker, caller,
                  person("Hostage", "WomanA", {0, 0, 40}), person("HostageTaker", "Taker", {0.6, 0, 40.5})});
}

class CiviliansTest : public HumanTest {
protected:
    CiviliansController& civilian(const std::string& name)
    {
        // The result is dereferenced unchecked, so the name must belong to a person in the loaded
        // scene. The lookup runs on each call, so no reference is kept across a later load.
        return *t.object(name).getComponent<CiviliansController>();
    }
    eng::Animator& anim(const std::string& name) { return *t.object(name).getComponent<eng::Animator>(); }
    void start(int level)
    {
        // The level goes in before the load, so the people already find it when they first run in
        // the frame below.
        t.constants().level = level;
        t.load(peopleScene());
        t.frames(1);
    }
};

// Who dies, where, and with how many head shots, against what the mission hears.
TEST_F(CiviliansTest, OnlyTheScriptedTargetCompletesAHostageMission)
{
    struct Case {
        const char* who;
        int level;
        int headShots;
        std::vector<std::string> raised;
    };
    // The same death can win or lose. The Taker in level 10 without a head shot raises
    // GameCompleted, then MissHeadShot, then GameFailed, and the comparison below holds that
    // order.
    const Case cases[] = {
        {"Walker", 3, 0, {"GameFailed"}},
        {"Walker", 5, 1, {"GameFailed"}},
        {"WomanA", 5, 1, {"GameFailed"}},
        {"WomanA", 10, 0, {"GameFailed"}},
        {"Caller", 10, 1, {"GameFailed"}},
        {"Taker", 5, 1, {"GameCompleted"}},
        {"Taker", 10, 0, {"GameCompleted", "MissHeadShot", "GameFailed"}},
        {"Taker", 4, 1, {"GameFailed"}}, // outside the hostage missions he is one more civilian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " in level " + std::to_string(c.level));
        t.constants() = {}; // each case a fresh mission state, in the same engine
        start(c.level);
        // The recorder lives as long as the whole test, so events of the previous case would
        // otherwise count towards this one.
        results.raised.clear();
        t.constants().headShotCounter = c.headShots;
        civilian(c.who).Death();
        civilian(c.who).Death(); // a second bullet on the body decides nothing more
        EXPECT_EQ(results.raised, c.raised);
        EXPECT_TRUE(anim(c.who).getBool("Dead"));
    }
}

TEST_F(CiviliansTest, TheCriminalsDeathLetsTheHostageStandFree)
{
    start(5);
    t.constants().headShotCounter = 1;
    civilian("Taker").Death();
    EXPECT_TRUE(anim("WomanA").getBool("Idle"));
    EXPECT_FALSE(anim("WomanA").getBool("Dead"));
}

TEST_F(CiviliansTest, CiviliansWalkTheirPathsButStandIdleInLevelFive)
{
    for (const int level : {3, 5}) {
        SCOPED_TRACE(level);
        t.constants() = {}; // each case a fresh mission state, in the same engine
        start(level);
        // A copy, so the later subtraction gives the straight distance between the two moments.
        const eng::Vec3 from = t.object("Walker").transform().position();
        t.runFor(3.0f);
        const float walked = glm::length(t.object("Walker").transform().position() - from);
        EXPECT_EQ(anim("Walker").getBool("Walk"), level != 5);
        EXPECT_EQ(anim("Walker").getBool("Idle"), level == 5);
        if (level == 5) {
            EXPECT_LT(walked, 0.05f);
        } else {
            EXPECT_GT(walked, 2.0f);
        }
    }
}

TEST_F(CiviliansTest, ACallerFailsTheMissionTwentySecondsInAfterCallingFromFifteen)
{
    start(3);
    // Each limit is checked 0.1 s before and after, a margin wider than one frame.
    runUntil(14.9);
    EXPECT_FALSE(anim("Caller").getBool("Call"));
    runUntil(15.1);
    EXPECT_TRUE(anim("Caller").getBool("Call"));
    EXPECT_TRUE(t.object("Caller").getComponent<eng::PathFollower>()->stopped());
    runUntil(19.9);
    EXPECT_TRUE(results.raised.empty());
    runUntil(20.1);
    EXPECT_EQ(results.raised, std::vector<std::string>{"GameFailed"});
}

TEST_F(CiviliansTest, TheFinalShotAtNineteenSecondsFreezesTheCallerAndTheMissionGoesOn)
{
    start(3);
    // This lies between the call at 15 s and the failure at 20 s, so he is frozen in the middle of
    // his call.
    runUntil(19.0);
    t.constants().headShotDetect = true;
    t.frames(1);
    EXPECT_TRUE(civilian("Caller").once);
    EXPECT_FLOAT_EQ(anim("Caller").speed, 0.0f);
    // Well past the 20 s limit: an empty list shows that the freeze cancelled the failure, not
    // just delayed it a little.
    runUntil(25.0);
    EXPECT_TRUE(results.raised.empty());
    // Shot in his frozen pose, he falls.
    civilian("Caller").Death();
    EXPECT_FLOAT_EQ(anim("Caller").speed, 1.0f);
}

} // namespace
} // namespace human_test
