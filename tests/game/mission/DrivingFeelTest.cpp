#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "game/traffic/GuidanceArrow.h"
#include "game/traffic/StreetMap.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UiRect.h"
#include "tests/game/mission/DrivingSceneFixture.h"

namespace {

using sniper::DrivingMission;

// What the README states of the town car, from a standstill on a level
// street with the throttle held: km/h after so many seconds.
struct Figure {
    float seconds;
    float kmh;
};
constexpr Figure kAcceleration[] = {{2.0f, 30.0f}, {4.0f, 48.0f}, {6.0f, 58.0f}};
constexpr float kSecondsTo50 = 4.4f;
constexpr float kStoppingMetresFrom50 = 12.5f;

class DrivingFeelTest : public driving_test::DrivingSceneFixture {
protected:
    // A mission past its briefing (the line finished, then driven off), or
    // with `levelno` 0 the free drive.
    void startDrive(int levelno)
    {
        stored().setInt("levelno", levelno);
        open("Driving");
        if (levelno != 0) {
            tapKey("return");
            tapKey("return");
            ASSERT_FALSE(shown("DialogCanvas/Briefing"));
        }
    }
    nlohmann::json vehicleDump() { return app::dumpState(t.engine())["vehicle"]; }
    eng::Vec3 carAt() { return car().transform().position(); }
    float kmh() { return vehicle().forwardSpeed() * 3.6f; }
    // At rest at `at`, facing `yaw` degrees from +z towards +x, settled on its wheels.
    void placeCar(eng::Vec3 at, float yaw)
    {
        vehicle().resetTo(at, yaw);
        t.frames(30);
    }
};

// Escape pauses: the clock, the car and the coins stand still, the town goes
// quiet; Resume (here Escape again, as the pause screen's cancel) goes on.
TEST_F(DrivingFeelTest, EscapePausesTheDriveAndResumeGoesOn)
{
    startDrive(2);
    key("w", true);
    play(1.5f);
    key("w", false);
    const nlohmann::json before = vehicleDump();
    ASSERT_GT(before["speedKmh"].get<double>(), 10.0);
    tapKey("escape");
    ASSERT_TRUE(shown("DialogCanvas/Paused"));
    const nlohmann::json paused = vehicleDump();
    play(2.0f);
    const nlohmann::json still = vehicleDump();
    EXPECT_EQ(still["timeLeft"], paused["timeLeft"]);
    EXPECT_EQ(still["position"], paused["position"]);
    EXPECT_EQ(t.engine().time().timeScale, 0.0f);
    EXPECT_FALSE(t.object("Main Camera").getComponent<eng::AudioListener>()->enabled()) << "the town is silent";

    tapKey("escape");
    EXPECT_FALSE(shown("DialogCanvas/Paused"));
    EXPECT_TRUE(t.object("Main Camera").getComponent<eng::AudioListener>()->enabled());
    // The map pauses on its own; Escape closes it rather than pausing over it.
    tap("MiniMapCanvas/MapButton");
    t.frames(1);
    tapKey("escape");
    EXPECT_FALSE(shown("DialogCanvas/Paused"));
    EXPECT_FALSE(shown("MapCamera"));
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
    play(1.0f);
    const nlohmann::json after = vehicleDump();
    EXPECT_LT(after["timeLeft"].get<double>(), still["timeLeft"].get<double>() - 0.9);
    EXPECT_NE(after["position"], still["position"]) << "the car rolls on";
}

// The on-screen control pauses too; Retry starts the mission afresh and Home
// leaves it, both with the clock running again. A pause asked for while the
// briefing holds the game is ignored.
TEST_F(DrivingFeelTest, ThePauseControlRetryAndHome)
{
    stored().setInt("levelno", 4);
    open("Driving");
    tap("MainCanvas/PauseButton");
    EXPECT_FALSE(shown("DialogCanvas/Paused")) << "the briefing already holds the game";
    tapKey("return");
    tapKey("return");
    tap("MainCanvas/PauseButton");
    t.frames(1);
    ASSERT_TRUE(shown("DialogCanvas/Paused"));
    tapAndFrame("DialogCanvas/Paused/Panel/RetryButton");
    t.frames(1);
    EXPECT_EQ(sceneName(), "Driving");
    EXPECT_TRUE(shown("DialogCanvas/Briefing")) << "the mission starts afresh";
    EXPECT_TRUE(t.object("Main Camera").getComponent<eng::AudioListener>()->enabled());
    tapKey("return");
    tapKey("return");
    tap("MainCanvas/PauseButton");
    t.frames(1);
    tap("DialogCanvas/Paused/Panel/SettingsButton");
    t.frames(1);
    EXPECT_TRUE(shown("Settings/SettingsDialogue"));
    EXPECT_FALSE(shown("DialogCanvas/Paused"));
    tap("Settings/SettingsDialogue/Panel/BackButton");
    t.frames(1);
    ASSERT_TRUE(shown("DialogCanvas/Paused"));
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "still paused behind the settings";
    tapAndFrame("DialogCanvas/Paused/Panel/HomeButton");
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
}

// Flat out into the east wall and along it, steering into it and away, for
// half a minute: the car never leaves the town.
TEST_F(DrivingFeelTest, ACarDrivenAtTheTownsEdgeStaysOnTheMap)
{
    startDrive(0);
    placeCar({110.0f, 0.0f, 40.0f}, 60.0f);
    key("w", true);
    float farthest = 0.0f; // from the middle across, along x
    for (int second = 0; second < 30; ++second) {
        key(second % 6 < 3 ? "d" : "a", true);
        play(1.0f);
        key(second % 6 < 3 ? "d" : "a", false);
        const eng::Vec3 at = carAt();
        farthest = std::max(farthest, std::abs(at.x));
        ASSERT_LT(std::abs(at.x), 131.0f) << "second " << second;
        ASSERT_LT(at.z, 101.0f) << "second " << second;
        ASSERT_GT(at.z, -111.0f) << "second " << second;
        ASSERT_GT(at.y, -0.5f) << "second " << second;
    }
    EXPECT_GT(farthest, 120.0f) << "the drive did reach the edge";
}

// On its roof in a block, the car is back on its wheels on the nearest
// street within 5 s, facing along it.
TEST_F(DrivingFeelTest, AFlippedCarIsBackOnARoadWithinFiveSeconds)
{
    startDrive(0);
    car().transform().setPosition({40.0f, 2.0f, 30.0f});
    car().transform().setRotation(eng::quatFromEuler({0.0f, 30.0f, 180.0f}));
    play(5.0f);
    const eng::Vec3 at = carAt();
    EXPECT_GT(car().transform().up().y, 0.95f);
    EXPECT_NEAR(at.z, 0.0f, 1.0f) << "the cross street's middle, 30 m off, is the nearest";
    EXPECT_NEAR(at.x, 40.0f, 1.0f);
    const eng::Vec3 f = car().transform().forward();
    EXPECT_NEAR(std::abs(f.x), 1.0f, 0.02f) << "facing along the street";
    EXPECT_NEAR(vehicle().forwardSpeed(), 0.0f, 0.5f);
}

// From a standstill with W held, the speeds the README states, within 10 %;
// then full brake from 50 km/h stops in the stated distance, and with
// nothing held the car rolls to rest on its own.
TEST_F(DrivingFeelTest, TheCarAcceleratesAndStopsAsTheReadmeSays)
{
    startDrive(0);
    placeCar({-110.0f, 0.0f, -2.5f}, 90.0f);
    key("w", true);
    float elapsed = 0.0f, to50 = 0.0f;
    for (const Figure& f : kAcceleration) {
        while (elapsed < f.seconds - 1e-3f) {
            play(1.0f / 60.0f);
            elapsed += 1.0f / 60.0f;
            if (to50 == 0.0f && kmh() >= 50.0f) {
                to50 = elapsed;
            }
        }
        EXPECT_NEAR(kmh(), f.kmh, f.kmh * 0.1f) << "after " << f.seconds << " s";
    }
    EXPECT_NEAR(to50, kSecondsTo50, kSecondsTo50 * 0.1f);

    placeCar({-110.0f, 0.0f, -2.5f}, 90.0f);
    while (kmh() < 50.0f) {
        play(1.0f / 60.0f);
    }
    key("w", false);
    key("s", true);
    const float from = carAt().x;
    while (kmh() > 0.5f) {
        play(1.0f / 60.0f);
    }
    key("s", false);
    EXPECT_NEAR(carAt().x - from, kStoppingMetresFrom50, kStoppingMetresFrom50 * 0.1f);

    placeCar({-110.0f, 0.0f, -2.5f}, 90.0f);
    key("w", true);
    while (kmh() < 50.0f) {
        play(1.0f / 60.0f);
    }
    key("w", false);
    const float coastFrom = carAt().x;
    play(25.0f);
    EXPECT_LT(std::abs(kmh()), 0.5f) << "rolled to rest";
    EXPECT_GT(carAt().x - coastFrom, 60.0f);
    EXPECT_LT(carAt().x - coastFrom, 160.0f);
}

// Keys turn the wheel in over about a quarter of a second, not at once, and
// let it go back as gently; at speed the wheel turns less far.
TEST_F(DrivingFeelTest, SteeringFromKeysRampsInAndOut)
{
    startDrive(0);
    key("d", true);
    play(0.1f);
    EXPECT_GT(vehicle().steerDemand(), 0.0f);
    EXPECT_LT(vehicle().steerDemand(), 0.6f);
    play(0.3f);
    EXPECT_EQ(vehicle().steerDemand(), 1.0f);
    key("d", false);
    play(0.1f);
    EXPECT_GT(vehicle().steerDemand(), 0.3f) << "not snapped back";
    play(0.3f);
    EXPECT_EQ(vehicle().steerDemand(), 0.0f);
}

// A store from before the highest mission was kept (mission 6 won, so
// "unlocklevelno" 7): mission 2 is won again by driving it, which stores
// "unlocklevelno" 3 as ever, and the list still opens missions up to 7.
TEST_F(DrivingFeelTest, WinningAnEarlierMissionLocksNothingAgain)
{
    stored().setInt("unlocklevelno", 7);
    open("DrivingSelection");
    EXPECT_TRUE(t.object("Canvas/Missions/Mission7").getComponent<eng::Button>()->interactable);
    tapAndFrame("Canvas/Missions/Mission2");
    ASSERT_EQ(sceneName(), "Driving");
    t.frames(1);
    tapKey("return");
    tapKey("return");
    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the pick-up";
    t.runFor(2.5f);
    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the drop-off";
    ASSERT_TRUE(shown("DialogCanvas/LevelComplete"));
    EXPECT_EQ(stored().getInt("unlocklevelno"), 3);
    tapAndFrame("DialogCanvas/LevelComplete/Panel/HomeButton");
    open("DrivingSelection");
    for (int mission = 1; mission <= 8; ++mission) {
        SCOPED_TRACE(mission);
        const std::string entry = "Canvas/Missions/Mission" + std::to_string(mission);
        EXPECT_EQ(t.object(entry).getComponent<eng::Button>()->interactable, mission <= 7);
        EXPECT_EQ(shown(entry + "/Lock"), mission > 7);
    }
}

// The state dump's vehicle block follows the drive's stages and markers.
TEST_F(DrivingFeelTest, TheDumpFollowsTheDrive)
{
    startDrive(0);
    nlohmann::json drive = vehicleDump();
    EXPECT_EQ(drive["stage"], "freeDrive");
    EXPECT_TRUE(drive["nextMarker"].is_null());
    EXPECT_FALSE(t.object("MainCanvas/Guidance/Panel").activeSelf()) << "no marker, no arrow";

    startDrive(1);
    drive = vehicleDump();
    EXPECT_EQ(drive["stage"], "toPickUp");
    EXPECT_FALSE(drive["reversing"].get<bool>());
    const eng::Vec3 marker{drive["nextMarker"]["position"][0].get<float>(), 0.0f,
                           drive["nextMarker"]["position"][2].get<float>()};
    const eng::Vec3 at = carAt();
    const float heading = drive["heading"].get<float>();
    EXPECT_NEAR(heading, 0.0f, 1.0f);
    // The arrow points at the marker as the camera sees it, with its distance.
    ASSERT_TRUE(t.object("MainCanvas/Guidance/Panel").activeSelf());
    const float turn = -t.object("MainCanvas/Guidance/Panel/Arrow").transform().localEulerAngles().z;
    const float yaw = t.object("Main Camera").transform().eulerAngles().y;
    EXPECT_NEAR(eng::deltaAngle(turn, sniper::GuidanceArrow::bearing(at, marker, yaw)), 0.0f, 1.0f);
    EXPECT_EQ(t.object("MainCanvas/Guidance/Panel/Distance").getComponent<eng::Text>()->text,
              std::to_string(static_cast<int>(std::lround(std::hypot(marker.x - at.x, marker.z - at.z)))) + " m");
    key("left ctrl", true);
    play(1.0f);
    EXPECT_TRUE(vehicleDump()["reversing"].get<bool>());
    EXPECT_GT(vehicleDump()["speedKmh"].get<double>(), 3.0);
}

TEST(GuidanceBearing, IsClockwiseFromTheViewAndWrapsRound)
{
    struct Case {
        eng::Vec3 to;
        float yaw;
        float bearing;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.0f, 0.0f},     {{10, 0, 0}, 0.0f, 90.0f},   {{-10, 0, 0}, 0.0f, -90.0f},
        {{0, 0, -10}, 90.0f, 90.0f},  {{10, 0, 10}, -170.0f, -145.0f}, {{-10, 0, -10}, 170.0f, 55.0f},
        {{0, 5, 10}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(sniper::GuidanceArrow::bearing({0, 0, 0}, c.to, c.yaw), c.bearing, 1e-3f)
            << c.to.x << "," << c.to.z << " yaw " << c.yaw;
    }
}

// The town's streets: a plus through the middle, a ring round it.
sniper::StreetMap town()
{
    using Street = sniper::StreetMap::Street;
    const eng::Vec3 z{0, 0, 1}, x{1, 0, 0};
    return sniper::StreetMap(std::vector<Street>{{{0, 0, -5}, z, 100, 5},
                                                 {{0, 0, 0}, x, 125, 5},
                                                 {{0, 0, 90}, x, 125, 5},
                                                 {{0, 0, -100}, x, 125, 5},
                                                 {{120, 0, -5}, z, 100, 5},
                                                 {{-120, 0, -5}, z, 100, 5}});
}

TEST(StreetMapRoute, GoesAlongTheStreetsTurningAtTheCrossings)
{
    struct Case {
        eng::Vec3 from, to;
        std::vector<eng::Vec2> way; // x, z
    };
    const Case cases[] = {
        {{2.5f, 0, -62}, {2.5f, 0, -40}, {{0, -62}, {0, -40}}},
        {{2.5f, 0, -62}, {60, 0, -2.5f}, {{0, -62}, {0, 0}, {60, 0}}},
        {{60, 0, 87.5f}, {-60, 0, -97.5f}, {{60, 90}, {0, 90}, {0, 0}, {0, -100}, {-60, -100}}},
        {{122.5f, 0, -50}, {117.5f, 0, 45}, {{120, -50}, {120, 0}, {120, 45}}},
    };
    const sniper::StreetMap map = town();
    for (const Case& c : cases) {
        const std::vector<eng::Vec3> way = map.route(c.from, c.to);
        ASSERT_EQ(way.size(), c.way.size()) << c.from.x << "," << c.from.z;
        for (std::size_t i = 0; i < way.size(); ++i) {
            EXPECT_NEAR(way[i].x, c.way[i].x, 1e-3f);
            EXPECT_NEAR(way[i].z, c.way[i].y, 1e-3f);
        }
    }
}

TEST(StreetMapRoute, NearestKeepsClearOfTheEndsAndContainsWidensTheTown)
{
    const sniper::StreetMap map = town();
    const auto spot = map.nearest({40, 0, 30}, 8.0f);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(spot->position.x, 40.0f, 1e-3f);
    const sniper::StreetMap one(std::vector<sniper::StreetMap::Street>{{{0, 0, 0}, {1, 0, 0}, 50, 5}});
    EXPECT_NEAR(one.nearest({80, 0, 3}, 8.0f)->position.x, 42.0f, 1e-3f) << "kept clear of the end";
    EXPECT_TRUE(map.contains({130, 0, 0}, 10.0f));
    EXPECT_FALSE(map.contains({136, 0, 0}, 10.0f));
    EXPECT_FALSE(map.contains({0, 0, -116}, 10.0f));
    EXPECT_TRUE(sniper::StreetMap(std::vector<sniper::StreetMap::Street>{}).route({0, 0, 0}, {1, 0, 1}).empty());
}

// The coins lie along the way to the marker; each one the car drives
// through vanishes with a chime and pays nothing.
TEST_F(DrivingFeelTest, TheCoinsLeadToTheMarkerAndVanishWhenDrivenThrough)
{
    stored().setInt("cash", 300);
    startDrive(1);
    int shownBefore = 0;
    for (const auto& coin : t.object("Coins").children()) {
        shownBefore += coin->activeSelf() ? 1 : 0;
    }
    ASSERT_GT(shownBefore, 0);
    const eng::Vec3 first = t.object("Coins").children()[0]->transform().position();
    const eng::Vec3 second = t.object("Coins").children()[1]->transform().position();
    const eng::Vec3 way = glm::normalize(eng::Vec3(second.x - first.x, 0.0f, second.z - first.z));
    placeCar({first.x - way.x * 10.0f, 0.0f, first.z - way.z * 10.0f}, glm::degrees(std::atan2(way.x, way.z)));
    ASSERT_TRUE(t.object("Coins").children()[0]->activeSelf());
    key("w", true);
    play(2.0f);
    key("w", false);
    EXPECT_FALSE(t.object("Coins").children()[0]->activeSelf()) << "driven through";
    int shownAfter = 0;
    for (const auto& coin : t.object("Coins").children()) {
        shownAfter += coin->activeSelf() ? 1 : 0;
    }
    EXPECT_LT(shownAfter, shownBefore);
    EXPECT_TRUE(t.object("Coins").getComponent<eng::AudioSource>()->isPlaying()) << "the chime";
    EXPECT_EQ(stored().getInt("cash"), 300);
}

// The driving screen's controls at 4:3, 16:9 and a tall phone's 19.5:9: none
// overlaps another, and each stays clear of the screen's sides (where a
// phone's notch and rounded corners are) and of its top and bottom edge.
TEST_F(DrivingFeelTest, TheScreenIsLaidOutAtEveryShape)
{
    startDrive(3);
    const char* parts[] = {"MainCanvas/TopBar",     "MainCanvas/Guidance",    "MainCanvas/PauseButton",
                           "MiniMapCanvas/Frame",   "MiniMapCanvas/MapButton", "MainCanvas/CamButton",
                           "MainCanvas/Speedometer", "MainCanvas/SteerLeft",   "MainCanvas/SteerRight",
                           "MainCanvas/Brake",      "MainCanvas/Handbrake",   "MainCanvas/Accelerate"};
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1024, 768}, Shape{1280, 720}, Shape{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        t.engine().uiDrawList().windowWidth = shape.width;
        t.engine().uiDrawList().windowHeight = shape.height;
        t.frames(2);
        std::vector<eng::Rect> rects;
        for (const char* part : parts) {
            const eng::UiRect::Frame frame = eng::UiRect::frameOf(t.object(part));
            const eng::Rect r = frame.rect;
            const float side = 44.0f * frame.scale, edge = 8.0f * frame.scale;
            EXPECT_GE(r.x, side) << part;
            EXPECT_LE(r.x + r.width, shape.width - side) << part;
            EXPECT_GE(r.y, edge) << part;
            EXPECT_LE(r.y + r.height, shape.height - edge) << part;
            for (std::size_t k = 0; k < rects.size(); ++k) {
                const eng::Rect& o = rects[k];
                const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height ||
                                   o.y >= r.y + r.height;
                EXPECT_TRUE(apart) << part << " overlaps " << parts[k];
            }
            rects.push_back(r);
        }
        // Every objective of the drive fits its line of the top bar.
        eng::Text& objective = *t.object("MainCanvas/Objective").getComponent<eng::Text>();
        for (const char* line : {"PICK UP THE PASSENGER", "THE PASSENGER IS GETTING IN", "DRIVE THE PASSENGER TO THE MARKER"}) {
            objective.text = line;
            t.frames(1);
            EXPECT_EQ(objective.layout().lines().size(), 1u) << line;
        }
    }
}

// The chase camera: a fifth of a second after a sharp turn it looks along
// the car again, the car in the middle of the picture, and backed up against a building the camera
// stays out of it.
TEST_F(DrivingFeelTest, TheChaseCameraKeepsTheCarInFrameAndOutOfTheWalls)
{
    startDrive(0);
    const eng::Camera& camera = *t.object("Main Camera").getComponent<eng::Camera>();
    const eng::Vec2 screen{1280.0f, 720.0f};
    car().transform().setRotation(eng::quatFromEuler({0.0f, 80.0f, 0.0f}));
    play(0.2f);
    const float behind = eng::deltaAngle(t.object("Main Camera").transform().eulerAngles().y, 80.0f);
    EXPECT_LT(std::abs(behind), 15.0f) << "the camera has come round behind the car";
    const eng::Vec3 seen = camera.worldToScreenPoint(carAt(), screen);
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, screen.x / 2.0f, screen.x / 10.0f) << "the car is near the middle";

    // Facing away from the building at (-23, 16), its back a metre from its wall.
    const eng::GameObject& building = *t.object("Buildings").children()[10];
    const eng::Vec3 middle = building.transform().position();
    const eng::Vec3 size = building.transform().lossyScale();
    placeCar({middle.x, 0.0f, middle.z - size.z / 2.0f - 3.2f}, 180.0f);
    play(1.0f);
    const eng::Vec3 eye = t.object("Main Camera").transform().position();
    const bool inside = std::abs(eye.x - middle.x) < size.x / 2.0f && std::abs(eye.z - middle.z) < size.z / 2.0f &&
                        eye.y < size.y;
    EXPECT_FALSE(inside) << eye.x << "," << eye.y << "," << eye.z;
    EXPECT_LT(eye.z, middle.z - size.z / 2.0f);
}

} // namespace
