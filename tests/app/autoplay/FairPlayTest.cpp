/*
 * Tests the limits that keep the automatic player to what a person could do, in how fast it turns
 * and in what it sees. The turn cap is checked first as plain arithmetic, then on a real view that
 * the hand moves through a frame driver. Sight is checked in small scenes holding a camera, a man
 * and sometimes a wall, with a new engine for each case so that no object carries over.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/FrameDriver.h"
#include "app/autoplay/BotEyes.h"
#include "app/autoplay/BotHand.h"
#include "app/autoplay/FairPlay.h"
#include "platform/engine/render/Camera.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using app::FairPlay;

constexpr float kFrame = 1.0f / 60.0f;

TEST(FairPlayTest, ATurnNeverPassesTheHandsCap)
{
    struct Case {
        eng::Vec2 wanted;
        bool whole; // short enough to be made in one frame
    };
    // No wanted turn is zero, because the direction check below normalises it. The cap holds for
    // the length of the turn and not for each axis: {40, -30} counts as 50 degrees.
    const Case cases[] = {
        {{0.5f, 0.0f}, true}, {{0.0f, -1.4f}, true}, {{3.0f, 0.0f}, true},    {{3.2f, 0.0f}, false},
        {{-90.0f, 0.0f}, false}, {{40.0f, -30.0f}, false}, {{179.0f, 85.0f}, false},
    };
    for (const app::HandProfile& hand : {FairPlay::expert(), FairPlay::novice()}) {
        const float cap = hand.turnDegreesPerSecond * kFrame;
        for (const Case& c : cases) {
            const eng::Vec2 made = FairPlay::cappedTurn(c.wanted, hand.turnDegreesPerSecond, kFrame);
            EXPECT_LE(glm::length(made), cap + 1e-4f) << hand.name << " " << c.wanted.x << "," << c.wanted.y;
            // It turns the way it was asked, the whole way when the cap allows.
            EXPECT_NEAR(glm::dot(glm::normalize(made), glm::normalize(c.wanted)), 1.0f, 1e-4f);
            // The length is compared with this profile's own cap as well, since a turn marked
            // whole may still be too long for a slower hand. At 180 degrees a second, for example,
            // the cap would be 3 degrees a frame.
            if (c.whole && glm::length(c.wanted) <= cap) {
                EXPECT_EQ(made, c.wanted) << hand.name;
            }
        }
    }
}

// The hand works the mouse as a player does; the view it turns, sampled
// frame by frame, never moves faster than the profile's cap.
TEST(FairPlayTest, TheViewTurnedByTheHandKeepsToTheCap)
{
    TestEngine rig({}, 1, true);
    rig.load(scene({object("Eye", {0, 1, 0},
                           {component("SmoothMouseLook", {{"minimumY", -85}, {"maximumY", 85}}),
                            component("Camera")})}));
    rig.frames(1);
    app::FrameDriver driver(rig.engine(), nullptr);
    for (const app::HandProfile& profile : {FairPlay::expert(), FairPlay::novice()}) {
        app::BotHand hand(driver, profile);
        auto* look = rig.scene().findComponent<eng::SmoothMouseLook>();
        // Both profiles share one rig, so the view goes back to zero before the second hand
        // starts.
        look->setView(0.0f, 0.0f);
        float yaw = look->yaw(), pitch = look->pitch();
        float fastest = 0.0f;
        // 180 frames are 3 seconds. The way to (150, -40) is about 155 degrees long, so a hand
        // must average some 52 degrees a second to arrive in time.
        for (int frame = 0; frame < 180; ++frame) {
            hand.turnToward(150.0f, -40.0f, kFrame);
            driver.step(kFrame);
            // Yaw and pitch are joined into one angle, as the cap is on the whole turn. Moving 3
            // degrees in a frame reads as 180 degrees a second.
            const float turned = std::hypot(eng::deltaAngle(yaw, look->yaw()), look->pitch() - pitch);
            fastest = std::max(fastest, turned / kFrame);
            yaw = look->yaw();
            pitch = look->pitch();
        }
        EXPECT_LE(fastest, profile.turnDegreesPerSecond * 1.001f) << profile.name;
        // and it gets there all the same.
        EXPECT_NEAR(eng::deltaAngle(look->yaw(), 150.0f), 0.0f, 0.1f) << profile.name;
        EXPECT_NEAR(look->pitch(), -40.0f, 0.1f) << profile.name;
    }
}

// A man: a body and a head the shots and rays find.
nlohmann::json man(const std::string& name, nlohmann::json at)
{
    // The body reaches from the ground to 1.6, and the head from 1.54 to 1.82, so the two overlap
    // and leave no gap at the neck.
    nlohmann::json body = object("Body", {0, 0.8, 0}, {component("CapsuleCollider", {{"radius", 0.3}, {"height", 1.6}})});
    nlohmann::json head = object("Head", {0, 1.68, 0}, {component("SphereCollider", {{"radius", 0.14}})});
    return object(name, std::move(at), nlohmann::json::array(), {{"children", {body, head}}});
}

TEST(FairPlayTest, AThingIsSeenOnlyInsideThePictureLargeEnoughAndInLineOfSight)
{
    struct Case {
        const char* what;
        nlohmann::json at;
        bool wall;
        bool seen;
    };
    // The first two cases differ only in the wall. The man beside the picture stands about 80
    // degrees off the camera's axis.
    const Case cases[] = {
        {"in the open ahead", {0, 0, 30}, false, true},
        {"behind a wall", {0, 0, 30}, true, false},
        {"behind the camera", {0, 0, -30}, false, false},
        {"beside the picture", {60, 0, 10}, false, false},
        {"too far to make out", {0, 0, 600}, false, false},
    };
    for (const Case& c : cases) {
        TestEngine rig({}, 1, true);
        nlohmann::json objects = {object("Eye", {0, 1.7, 0}, {component("Camera")}), man("Target", c.at)};
        if (c.wall) {
            // The wall is 3 high and stands halfway, where the line from the eye to the top of the
            // head passes at about 1.76.
            objects.push_back(object("Wall", {0, 1.5, 15}, {component("BoxCollider", {{"size", {10, 3, 0.5}}})}));
        }
        rig.load(scene(objects));
        rig.frames(1);
        const auto* camera = rig.scene().findComponent<eng::Camera>();
        EXPECT_EQ(app::BotEyes::shows(rig.scene(), *camera, eng::Vec2(1280, 720), rig.object("Target")), c.seen)
            << c.what;
    }
}

} // namespace
