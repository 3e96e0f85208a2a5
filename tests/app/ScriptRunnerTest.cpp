#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/FrameDriver.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "game/state/Constants.h"
#include "platform/engine.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// The real mission scene, driven by a script in the test's own process so
// that the view it leaves can be measured.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.constants().level = 8;
        t.engine().loadSceneNow("GamePlay");
    }

    app::ScriptRunner::Outcome run(const std::string& script)
    {
        const auto parsed = app::ScriptParser::parse(script);
        EXPECT_EQ(parsed.error, "");
        std::FILE* sink = std::tmpfile();
        const auto outcome = app::ScriptRunner(driver, nullptr, sink, sink).run(parsed.commands);
        std::fclose(sink);
        return outcome;
    }

    // How far off the view's forward is from the line to `path`, in degrees.
    float offAim(const std::string& path)
    {
        const auto* view = t.scene().findComponent<eng::SmoothMouseLook>();
        const eng::Vec3 toward = glm::normalize(t.object(path).transform().position() - view->transform().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(view->transform().forward(), toward), -1.0f, 1.0f)));
    }

    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    app::FrameDriver driver{t.engine(), nullptr};
};

TEST_F(ScriptRunnerTest, AimTurnsTheViewOntoAnObjectOrALivingTarget)
{
    struct Case {
        const char* script;
        const char* lookedAt;
    };
    const Case cases[] = {
        {"frames 1\naim Missions/Mission8/cheetah/Head\nframes 1\n", "Missions/Mission8/cheetah/Head"},
        {"frames 1\naim target 0 head\nframes 1\n", "Missions/Mission8/LION/Head"},
        {"frames 1\naim target 1\nframes 1\n", "Missions/Mission8/cheetah/Body"},
    };
    t.frames(1);
    EXPECT_GT(offAim(cases[0].lookedAt), 10.0f); // the mission's start looks elsewhere
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), app::ScriptRunner::kPassed);
        // Within the look's pitch limits the smoothing leaves nothing to catch
        // up; the player settling on the ground in the frame after moves the eye a little.
        EXPECT_LT(offAim(c.lookedAt), 0.25f);
    }
}

TEST_F(ScriptRunnerTest, LookSetsTheAnglesWithinThePitchLimits)
{
    EXPECT_EQ(run("frames 1\nlook 135 -20\nframes 2\n"), app::ScriptRunner::kPassed);
    const auto* view = t.scene().findComponent<eng::SmoothMouseLook>();
    EXPECT_FLOAT_EQ(view->yaw(), 135.0f);
    EXPECT_FLOAT_EQ(view->pitch(), -20.0f);
    EXPECT_EQ(run("look 0 89\n"), app::ScriptRunner::kPassed);
    EXPECT_FLOAT_EQ(view->pitch(), view->maximumY);
}

TEST_F(ScriptRunnerTest, AMissingControlObjectOrTargetStopsTheScript)
{
    for (const char* script : {"click NoSuchButton\nframes 5\n", "aim Missions/Mission8/Unicorn\nframes 5\n",
                               "aim target 40\nframes 5\n", "release JumpButton\nframes 5\n"}) {
        SCOPED_TRACE(script);
        const long before = driver.frameNumber();
        EXPECT_EQ(run(std::string("frames 1\n") + script), app::ScriptRunner::kMissing);
        EXPECT_EQ(driver.frameNumber(), before + 1);
    }
}

} // namespace
