#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/vehicle_physics.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using sniper::DrivingMission;

// Long enough for the briefing's whole line to type out.
constexpr float kTypingSeconds = 6.0f;

// The town's streets run along these lines and meet at every crossing of them.
constexpr float kStreetsX[] = {-120.0f, 0.0f, 120.0f};
constexpr float kStreetsZ[] = {-100.0f, 0.0f, 90.0f};

using Point = eng::Vec2; // x, z

// The junctions a point on a street lies between.
std::vector<Point> ends(Point p)
{
    for (float x : kStreetsX) {
        if (std::abs(p.x - x) < 6.0f) {
            std::vector<Point> out;
            for (std::size_t i = 0; i + 1 < std::size(kStreetsZ); ++i) {
                if (p.y >= kStreetsZ[i] - 6.0f && p.y <= kStreetsZ[i + 1] + 6.0f) {
                    out.push_back({x, kStreetsZ[i]});
                    out.push_back({x, kStreetsZ[i + 1]});
                }
            }
            return out;
        }
    }
    float z = kStreetsZ[0];
    for (float s : kStreetsZ) {
        z = std::abs(p.y - s) < std::abs(p.y - z) ? s : z;
    }
    std::vector<Point> out;
    for (std::size_t i = 0; i + 1 < std::size(kStreetsX); ++i) {
        if (p.x >= kStreetsX[i] - 6.0f && p.x <= kStreetsX[i + 1] + 6.0f) {
            out.push_back({kStreetsX[i], z});
            out.push_back({kStreetsX[i + 1], z});
        }
    }
    return out;
}

float along(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// The shortest way along the streets from `from` to `to`: the junctions to
// pass, then `to` itself.
std::vector<Point> route(Point from, Point to)
{
    std::vector<Point> nodes;
    for (float x : kStreetsX) {
        for (float z : kStreetsZ) {
            nodes.push_back({x, z});
        }
    }
    const std::size_t n = nodes.size();
    auto neighbours = [&](std::size_t i, std::size_t j) {
        const bool sameX = nodes[i].x == nodes[j].x, sameZ = nodes[i].y == nodes[j].y;
        return (sameX || sameZ) && along(nodes[i], nodes[j]) <= 220.0f && i != j;
    };
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> previous(n, -1);
    std::vector<bool> done(n, false);
    for (Point e : ends(from)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (nodes[i].x == e.x && nodes[i].y == e.y) {
                cost[i] = std::min(cost[i], along(from, e));
            }
        }
    }
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!done[i] && (best == n || cost[i] < cost[best])) {
                best = i;
            }
        }
        done[best] = true;
        for (std::size_t j = 0; j < n; ++j) {
            if (neighbours(best, j) && cost[best] + along(nodes[best], nodes[j]) < cost[j]) {
                cost[j] = cost[best] + along(nodes[best], nodes[j]);
                previous[j] = static_cast<int>(best);
            }
        }
    }
    std::size_t last = n;
    float total = std::numeric_limits<float>::infinity();
    for (Point e : ends(to)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (nodes[i].x == e.x && nodes[i].y == e.y && cost[i] + along(e, to) < total) {
                total = cost[i] + along(e, to);
                last = i;
            }
        }
    }
    std::vector<Point> path{to};
    for (int i = static_cast<int>(last); i >= 0; i = previous[static_cast<std::size_t>(i)]) {
        path.insert(path.begin(), nodes[static_cast<std::size_t>(i)]);
    }
    return path;
}

// The real scenes, played through their controls: the driver holds the
// on-screen pedals and steering buttons, as a thumb would.
class DrivingSceneTest : public frontend_test::FrontendFixture {
protected:
    // A thumb on (or off) an on-screen control, pressed once and let go once.
    void hold(const std::string& control, bool held)
    {
        bool& down = held_[control];
        if (held == down) {
            return;
        }
        auto* button = t.object("MainCanvas/" + control).getComponent<eng::Button>();
        ASSERT_NE(button, nullptr);
        held ? button->press() : button->release();
        down = held;
    }

    eng::GameObject* activeSpot()
    {
        for (const auto& root : t.scene().roots()) {
            if (root->name().rfind("Spot", 0) == 0 && root->activeSelf()) {
                return root.get();
            }
        }
        return nullptr;
    }

    // Drives to the active spot along the streets and waits there until the
    // mission moves on. False if it never got there.
    bool driveToSpot(int maxFrames)
    {
        eng::GameObject* spot = activeSpot();
        if (!spot) {
            return false;
        }
        const DrivingMission::Phase startPhase = mission()->phase();
        const eng::Vec3 goal3 = spot->transform().position();
        const Point goal{goal3.x, goal3.z};
        const eng::Vec3 at3 = car().transform().position();
        std::vector<Point> path = route({at3.x, at3.z}, goal);
        std::size_t next = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (mission()->phase() != startPhase) {
                release();
                return true;
            }
            const eng::Vec3 p3 = car().transform().position();
            const Point p{p3.x, p3.z};
            while (next + 1 < path.size() && glm::length(path[next] - p) < 6.0f) {
                ++next;
            }
            const Point aim = path[next];
            const bool last = next + 1 == path.size();
            const float distance = glm::length(aim - p);
            const eng::Vec3 f = car().transform().forward();
            const float heading = glm::degrees(std::atan2(f.x, f.z));
            const float wanted = glm::degrees(std::atan2(aim.x - p.x, aim.y - p.y));
            const float error = eng::deltaAngle(heading, wanted);
            float speedGoal = 9.0f;
            if (distance < 18.0f) {
                speedGoal = last ? std::max(0.0f, (distance - 1.5f) * 0.5f) : 4.5f;
            }
            if (std::abs(error) > 35.0f) {
                speedGoal = std::min(speedGoal, 4.5f);
            }
            const float speed = vehicle().forwardSpeed();
            const bool stopHere = last && distance < 2.0f;
            hold("SteerRight", !stopHere && error > 2.0f);
            hold("SteerLeft", !stopHere && error < -2.0f);
            hold("Accelerate", !stopHere && speed < speedGoal);
            hold("Brake", !stopHere && speed > speedGoal + 1.0f && speed > 0.5f);
            hold("Handbrake", stopHere);
            t.frames(1);
        }
        return false;
    }

    void release()
    {
        for (const char* c : {"Accelerate", "Brake", "SteerLeft", "SteerRight", "Handbrake"}) {
            hold(c, false);
        }
    }

    // "Submit" (Return) or "Cancel" (Escape) pressed for a frame and let go.
    void press(const std::string& button)
    {
        t.engine().input().setButton(button, true);
        t.frames(1);
        t.engine().input().setButton(button, false);
        t.frames(1);
    }
    std::string failureLine() { return t.object("DialogCanvas/LevelFailed/Panel/Hint").getComponent<eng::Text>()->text; }
    std::string briefingLine() { return t.object("DialogCanvas/Briefing/Panel/Objective").getComponent<eng::Text>()->text; }
    eng::GameObject& car() { return t.object("Car"); }
    eng::VehicleController& vehicle() { return *car().getComponent<eng::VehicleController>(); }
    DrivingMission* mission() { return car().getComponent<DrivingMission>(); }

    std::map<std::string, bool> held_;
};

TEST_F(DrivingSceneTest, FromTheMenuToTheFirstMissionsListedLocks)
{
    open("MainMenu");
    tapAndFrame("Canvas/DriveButton");
    ASSERT_EQ(sceneName(), "DrivingSelection");
    t.frames(1);
    EXPECT_TRUE(shown("Canvas/Missions/Mission2/Lock"));
    EXPECT_FALSE(t.object("Canvas/Missions/Mission2").getComponent<eng::Button>()->interactable);
    EXPECT_FALSE(shown("Canvas/Missions/Mission1/Lock")) << "mission 1 is always open";

    tap("Canvas/VideoButton");
    EXPECT_TRUE(adsCalled("video.show(rewardedVideo)"));
    EXPECT_EQ(ads.deliverRewardedResult(eng::ShowResult::Finished), 1);
    t.frames(1);
    EXPECT_EQ(t.object("Canvas/Cash/Amount").getComponent<eng::Text>()->text, "100");

    tapAndFrame("Canvas/Missions/Mission1");
    EXPECT_EQ(stored().getInt("levelno"), 1);
    EXPECT_EQ(sceneName(), "Driving");
}

TEST_F(DrivingSceneTest, AScriptedDrivePicksUpAndDropsOffThePassengerAndMovesOnToTheNextMission)
{
    stored().setInt("levelno", 1);
    stored().setInt("cash", 250);
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.object("DialogCanvas/Briefing/Panel/Cash/Amount").getComponent<eng::Text>()->text, "250");
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "the briefing waits for the player";
    tap("DialogCanvas/Briefing/Panel/OkButton");
    t.frames(1);
    EXPECT_FALSE(shown("DialogCanvas/Briefing"));
    ASSERT_EQ(mission()->phase(), DrivingMission::Phase::ToPickUp);

    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the pick-up";
    // The way to it crosses a signalled junction: its stop line is seen and its light read.
    EXPECT_GE(log.count("stop now"), 1);
    EXPECT_EQ(log.count("stop now"), log.count("ruk jao") + log.count("ready to go") + log.count("gooooooooo"));
    EXPECT_EQ(mission()->phase(), DrivingMission::Phase::Boarding);
    EXPECT_TRUE(shown("Passenger"));
    t.runFor(2.5f);
    ASSERT_EQ(mission()->phase(), DrivingMission::Phase::ToDropOff);
    EXPECT_FALSE(shown("Passenger")) << "aboard";

    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the drop-off";
    EXPECT_TRUE(shown("DialogCanvas/LevelComplete"));
    EXPECT_EQ(stored().getInt("cash"), 1750);
    EXPECT_EQ(stored().getInt("levelno"), 2);
    EXPECT_EQ(stored().getInt("unlocklevelno"), 2);
    EXPECT_GT(mission()->timeLeft(), 0.0f);

    tapAndFrame("DialogCanvas/LevelComplete/Panel/NextButton");
    t.frames(1);
    EXPECT_EQ(sceneName(), "Driving");
    EXPECT_TRUE(shown("DialogCanvas/Briefing"));
    t.runFor(kTypingSeconds);
    EXPECT_NE(briefingLine().find("Mission 2"), std::string::npos);
}

TEST_F(DrivingSceneTest, TheBriefingTypesItsLineWhileTheGameStandsStill)
{
    stored().setInt("levelno", 3);
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    ASSERT_EQ(t.engine().time().timeScale, 0.0f);
    t.runFor(0.5f);
    const std::string early = briefingLine();
    EXPECT_FALSE(early.empty()) << "typing has begun at time scale 0";
    EXPECT_EQ(early.rfind("Mission 3", 0), 0u) << early;
    t.runFor(kTypingSeconds);
    EXPECT_GT(briefingLine().size(), early.size());
    EXPECT_EQ(briefingLine(), "Mission 3: pick up the passenger at the green marker and take them to their stop within "
                              "2:20. Park gently, a hard crash ends the mission.");
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "still waiting for OK";
}

// Ctrl through the keyboard's own path: it backs the car up from a
// standstill, and W and S still drive and reverse as before.
TEST_F(DrivingSceneTest, CtrlBacksTheCarUpAndTheOtherKeysStillDrive)
{
    stored().setInt("levelno", 1);
    open("Driving");
    tap("DialogCanvas/Briefing/Panel/OkButton");
    t.frames(1);
    eng::SdlInput keyboard;
    struct Step {
        const char* key;
        float seconds;
        float sign; // of the forward speed at the end
    };
    const Step steps[] = {{"left ctrl", 2.0f, -1.0f}, {"w", 4.0f, 1.0f}, {"right ctrl", 5.0f, -1.0f},
                          {"w", 4.0f, 1.0f},         {"s", 5.0f, -1.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.name = step.key;
        e.held = true;
        keyboard.inject(e);
        for (int i = 0; i < static_cast<int>(step.seconds * 60.0f); ++i) {
            keyboard.publish(t.engine().input(), testing_support::TestEngine::kFrame);
            t.frames(1);
        }
        EXPECT_GT(vehicle().forwardSpeed() * step.sign, 1.0f);
        e.held = false;
        keyboard.inject(e);
    }
}

// A keyboard player: Return drives off from the briefing, which shows the
// whole limit on the clock meanwhile; the failure says the clock ran out,
// and Escape goes home from it.
TEST_F(DrivingSceneTest, ReturnAndEscapeWorkTheBriefingAndTheResults)
{
    stored().setInt("levelno", 15); // the shortest limit
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.object("MainCanvas/Clock").getComponent<eng::Text>()->text, "1:20");
    press("Submit");
    EXPECT_FALSE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
    EXPECT_EQ(mission()->phase(), DrivingMission::Phase::ToPickUp);

    t.runFor(81.0f);
    ASSERT_TRUE(shown("DialogCanvas/LevelFailed"));
    EXPECT_EQ(failureLine().rfind("The clock ran out", 0), 0u) << failureLine();
    press("Cancel");
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(DrivingSceneTest, AHardCrashFailsTheMission)
{
    stored().setInt("levelno", 1);
    open("Driving");
    tap("DialogCanvas/Briefing/Panel/OkButton");
    // On the open ground outside the town, forty metres short of a tree, facing it.
    const eng::Vec3 tree = t.object("Trees").children().front()->transform().position();
    car().transform().setPosition(tree + eng::Vec3(-40.0f, 0.62f, 0.0f));
    car().transform().setRotation(eng::quatFromEuler({0, 90, 0}));
    hold("Accelerate", true);
    for (int i = 0; i < 60 * 20 && !shown("DialogCanvas/LevelFailed"); ++i) {
        t.frames(1);
    }
    EXPECT_TRUE(shown("DialogCanvas/LevelFailed"));
    EXPECT_EQ(failureLine().rfind("A hard crash", 0), 0u) << failureLine();
    EXPECT_EQ(stored().getInt("levelno"), 1);
    tapAndFrame("DialogCanvas/LevelFailed/Panel/HomeButton");
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
}

} // namespace
