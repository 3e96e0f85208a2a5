/*
 * Checks that a frame which would look like the last one is recognised, and that visible changes
 * are noticed. The fixture loads a small scene, stops its time and, for each frame, hands the
 * scene, clock, UI draw list and window size to one signature. That signature remembers the
 * previous frame, so the order of the calls is part of each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/render/PictureSignature.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// A paused mission in small: a camera, a prop it looks at, and a clock on a canvas.
json pausedScene()
{
    const json clock = {{"name", "Clock"},
                        {"components", {{{"type", "UiRect"}, {"size", {200, 40}}}, {{"type", "Text"}, {"text", "0:30"}}}}};
    return {{"objects",
             {{{"name", "Eye"}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "Prop"}, {"position", {0, 0, 5}}},
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {clock}}}}}};
}

class PictureSignatureTest : public ::testing::Test {
public:
    void SetUp() override
    {
        t.engine().addSubsystem(std::make_unique<eng::UiSystem>(t.engine()));
        t.load(pausedScene());
        t.engine().setTimeScale(0.0f);
        // Gives the signature a first picture to compare with; without it the first check for a
        // still frame would have nothing to match.
        frame();
    }

    // One frame, and whether its picture differs from the last frame's.
    bool frame()
    {
        t.frames(1);
        // Update compares and remembers in one go, so a change is reported once and then becomes
        // the new normal.
        return signature.update(t.scene(), t.engine().time(), t.engine().uiDrawList(), window);
    }

    testing_support::TestEngine t;
    eng::PictureSignature signature;
    eng::Vec2 window{1280.0f, 720.0f};
};

struct Change {
    const char* what;
    std::function<void(PictureSignatureTest&)> apply;
    bool shows;      // the next frame looks different
    bool keepsGoing; // and so does the one after
};

TEST_F(PictureSignatureTest, AStillFrameIsSeenAsStillAndEveryVisibleChangeIsNot)
{
    // The changes are not undone and pile up from row to row. Running time has to come last,
    // because after it the scene no longer stands still for the check that opens each round.
    const std::vector<Change> changes = {
        {"nothing", [](auto&) {}, false, false},
        {"a text", [](auto& f) { f.t.object("Canvas/Clock").template getComponent<eng::Text>()->text = "0:29"; },
         true, false},
        {"the camera turned", [](auto& f) { f.t.object("Eye").transform().rotate(eng::Vec3(0, 5, 0)); }, true, false},
        {"the camera zoomed", [](auto& f) { f.t.object("Eye").template getComponent<eng::Camera>()->fieldOfView = 20; },
         true, false},
        {"an object hidden", [](auto& f) { f.t.object("Prop").setActive(false); }, true, false},
        {"the window resized", [](auto& f) { f.window = {800.0f, 600.0f}; }, true, false},
        {"the picture lost", [](auto& f) { f.signature.forget(); }, true, false},
        {"time running", [](auto& f) { f.t.engine().setTimeScale(1.0f); }, true, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(frame()) << "the scene stands still before the change";
        c.apply(*this);
        EXPECT_EQ(frame(), c.shows);
        EXPECT_EQ(frame(), c.keepsGoing);
    }
}

TEST_F(PictureSignatureTest, WithoutACameraRunningTimeAloneChangesNothing)
{
    // A menu: a canvas and no camera; its clock runs but nothing moves.
    t.object("Eye").getComponent<eng::Camera>()->setEnabled(false);
    t.engine().setTimeScale(1.0f);
    // The first frame differs because the camera has gone. After that the running clock alone must
    // not count, unlike in the row above where a camera was looking.
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
}

} // namespace
