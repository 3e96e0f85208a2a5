/*
 * Records a run of six uneven frames with keys pressed and let go between them, saves it, and
 * plays the file into a second, fresh engine. Both runs note what the game saw after each frame,
 * and the two lists must match: an event on the wrong frame or a changed frame length would show
 * in the keys, the axis or the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameDriver.h"
#include "app/InputRecorder.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

// What the game saw, frame by frame: the clock, a key, and an axis the
// keys move at a speed that depends on the frame's length.
struct Seen {
    double time;
    bool w;
    float horizontal;
    // Exact equality, floating-point members included: a replay has no tolerance.
    bool operator==(const Seen&) const = default;
};

Seen seenIn(eng::Engine& engine)
{
    return {engine.time().unscaledTime, engine.input().key("w"), engine.input().axis("Horizontal")};
}

struct DrivenRun {
    testing_support::TestEngine t;
    // Declared after the engine it refers to, so it is built later and destroyed earlier.
    app::FrameDriver driver{t.engine(), nullptr};
    std::vector<Seen> seen;

    DrivenRun() { t.load({{"objects", nlohmann::json::array()}}); }

    void frame(float delta)
    {
        driver.step(delta);
        seen.push_back(seenIn(t.engine()));
    }
};

eng::InputEvent key(const char* name, bool held) { return {eng::InputEvent::Kind::Key, name, held}; }

// A run of uneven frames, as a window has them, replays frame for frame.
TEST(InputRecorderTest, EventsAndFrameLengthsReplayOnTheirFrames)
{
    testing_support::TempDir dir;
    const float deltas[] = {1.0f / 60.0f, 0.031f, 0.0045f, 1.0f / 60.0f, 0.25f, 1.0f / 60.0f};
    DrivenRun recorded;
    {
        app::ReplayFile start;
        // A recording made by another build is refused when it is parsed.
        start.build = app::ReplayFile::thisBuild();
        start.scene = "Test";
        // Attached before the first frame, so frame numbers count from 0.
        app::InputRecorder recorder(recorded.driver, start);
        for (int i = 0; i < 6; ++i) {
            // Events injected before a step belong to that step: w is seen held in frames 1 to 3
            // and released in frame 4, while d stays down to the end.
            if (i == 1) {
                recorded.driver.devices().inject(key("w", true));
                recorded.driver.devices().inject(key("d", true));
            }
            if (i == 4) {
                recorded.driver.devices().inject(key("w", false));
            }
            recorded.frame(deltas[i]);
        }
        recorder.save(dir.path() / "run.replay");
    }
    const app::ReplayFile replay = app::ReplayFile::read(dir.path() / "run.replay");
    // The end is one past the last frame, whose number is 5.
    EXPECT_EQ(replay.end, 6);

    DrivenRun again;
    app::ReplayPlayer player(again.driver, replay);
    while (player.framesLeft() > 0) {
        player.step();
        again.seen.push_back(seenIn(again.t.engine()));
    }
    EXPECT_EQ(again.seen, recorded.seen);
    // These checks make sure that the input reached the game at all, since two runs that both
    // ignored it would match too.
    EXPECT_TRUE(recorded.seen[1].w);
    EXPECT_FALSE(recorded.seen[4].w);
    // With d held, the axis is still climbing from frame 1 to frame 3, so its value depends on the
    // frame lengths.
    EXPECT_GT(recorded.seen[3].horizontal, recorded.seen[1].horizontal);
}

} // namespace
