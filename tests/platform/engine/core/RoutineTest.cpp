/*
 * Checks when routines run, wait, stop and fail. A test component's routine notes its progress in
 * a shared list, and the tests step the engine by frames, 60 to a second, and compare that list
 * with what should have happened by then.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

// Outlives each test, so SetUp empties it.
std::vector<std::string> steps;

class Walker : public eng::Component {
public:
    eng::Routine walk(float wait)
    {
        steps.push_back("begin");
        co_await eng::seconds(wait);
        steps.push_back("middle");
        co_await eng::seconds(wait);
        steps.push_back("end");
    }
    // Throws after a wait, so the error arises in a later frame and not inside startRoutine.
    eng::Routine fail()
    {
        co_await eng::nextFrame();
        throw std::runtime_error("boom");
    }
};

const eng::Registration<Walker> registration("TestWalker");

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        steps.clear();
        t.load({{"objects", {{{"name", "W"}, {"components", {{{"type", "TestWalker"}}}}}}}});
        t.frames(1);
        walker = t.object("W").getComponent<Walker>();
    }
    // Owns the scene that walker points into, so walker must not be used once its object is
    // destroyed.
    testing_support::TestEngine t;
    Walker* walker = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWaitThenByScaledTime)
{
    walker->startRoutine("walk", walker->walk(1.0f));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    // 59 frames fall just short of the one second wait; the next frame completes it.
    t.frames(59);
    EXPECT_EQ(steps.size(), 1u);
    t.frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "middle"}));
    t.engine().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_EQ(steps.size(), 2u) << "a timed wait must not run down at time scale 0";
    t.engine().setTimeScale(1.0f);
    t.frames(60);
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(RoutineTest, CancelledByNameLeavesOthersRunning)
{
    walker->startRoutine("a", walker->walk(0.5f));
    walker->startRoutine("b", walker->walk(0.5f));
    walker->stopRoutine("a");
    t.runFor(2.0f);
    // Both routines began before a was stopped, hence two begins but a single middle and end.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin", "middle", "end"}));
}

TEST_F(RoutineTest, EndsWithItsComponent)
{
    walker->startRoutine("walk", walker->walk(0.5f));
    // The routine is in its first wait here, so nothing may follow "begin".
    t.scene().destroy(t.object("W"));
    t.runFor(2.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, AFailingRoutineIsReportedAndEnds)
{
    eng::LogCapture log;
    walker->startRoutine("fail", walker->fail());
    t.frames(3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "routine 'fail' of 'W' failed: boom");
}

TEST_F(RoutineTest, DelayedRemovalByGameTime)
{
    t.scene().destroy(t.object("W"), 1.0f);
    t.frames(59);
    EXPECT_NE(t.scene().find("W"), nullptr);
    t.frames(1);
    EXPECT_EQ(t.scene().find("W"), nullptr);
}

} // namespace
