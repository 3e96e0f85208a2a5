#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/Input.h"

namespace {

// What a reader sees of a named button in each of the frames after the changes
// between frames: held, went down, went up.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

struct Case {
    const char* what;
    // The changes before the first frame; later frames get none.
    std::vector<bool> changes;
    std::vector<Seen> frames;
};

TEST(InputLatchTest, APressLetGoWithinAFrameIsSeenForAWholeFrame)
{
    const std::vector<Case> cases = {
        {"a click shorter than a frame", {true, false}, {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"a press held on", {true}, {{true, true, false}, {true, false, false}}},
        {"pressed, let go and pressed again", {true, false, true}, {{true, true, false}, {true, false, false}}},
    };
    for (const Case& c : cases) {
        eng::Input input;
        for (const bool held : c.changes) {
            input.setButton("Fire1", held);
        }
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            const Seen seen{input.button("Fire1"), input.buttonDown("Fire1"), input.buttonUp("Fire1")};
            EXPECT_EQ(seen, c.frames[f]) << c.what << ", frame " << f;
            input.endFrame();
        }
    }
}

TEST(InputLatchTest, ALetGoAfterAWholeFrameIsSeenAtOnce)
{
    eng::Input input;
    input.setButton("Fire1", true);
    input.endFrame();
    input.setButton("Fire1", false);
    EXPECT_FALSE(input.button("Fire1"));
    EXPECT_TRUE(input.buttonUp("Fire1"));
}

} // namespace
