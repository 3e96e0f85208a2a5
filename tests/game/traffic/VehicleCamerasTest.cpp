/*
 * Checks how CameraController picks the object a chase camera follows, and how SmoothFollow1 then
 * moves that camera. The fixture loads a car with anchors and views, and the chase camera starts
 * on V0. Calls on the controller change the target at once, while CamBtn on the chase camera waits
 * for the next frame. CamBtnClick and ResetCamPosition depend on anchors that an earlier
 * SetDefaultCam has set. Failing calls are checked through their single log line and a target that
 * stays on V0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "game/traffic/CameraController.h"
#include "game/traffic/SmoothFollow1.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using nlohmann::json;
using sniper::CameraController;
using sniper::SmoothFollow1;

// A vehicle with `anchors` camera anchors under "campos" (or none), a chase
// camera with three views, and the controller.
class VehicleCamerasTest : public ::testing::Test {
public:
    // Loads a new scene and fetches rig and chase again, so a test may call it repeatedly but must
    // not keep older pointers. Anchors are named by index, A0 upwards, which lets a test read the
    // chosen index from followed(). Without campos the anchor count has no effect. Passing an
    // empty views array leaves the chase camera with nothing to switch to.
    void build(int anchors, bool withCampos = true, json views = json::array({"Car/V0", "Car/V1", "Car/V2"}))
    {
        json points = json::array();
        for (int i = 0; i < anchors; ++i) {
            points.push_back({{"name", "A" + std::to_string(i)}, {"position", {0, 1, -i}}});
        }
        json children = json::array({{{"name", "V0"}}, {{"name", "V1"}, {"position", {0, 0, 5}}}, {{"name", "V2"}}});
        if (withCampos) {
            children.push_back({{"name", "campos"}, {"children", points}});
        }
        t.load(scene({{{"name", "Car"}, {"children", children}},
                      object("Main Camera", {0, 5, -20}, {component("SmoothFollow1", {{"target", "Car/V0"}, {"cameraSwitchView", views}})}),
                      object("Rig", {0, 0, 0}, {component("CameraController", {{"smooth", "Main Camera"}})})}));
        rig = t.object("Rig").getComponent<CameraController>();
        chase = t.object("Main Camera").getComponent<SmoothFollow1>();
    }

    std::string followed() const { return chase->target ? chase->target->name() : "none"; }

    // These members are public because the case table below reaches them through a
    // VehicleCamerasTest reference, which C++ does not allow for protected members from the
    // derived class that TEST_F creates.
    TestEngine t;
    CameraController* rig = nullptr;
    SmoothFollow1* chase = nullptr;
};

TEST_F(VehicleCamerasTest, CamBtnClickCyclesTheAnchorsWithTheCloseViewNearer)
{
    build(4);
    rig->SetDefaultCam(&t.object("Car"));
    struct Step {
        const char* anchor;
        float distance, height;
    };
    EXPECT_EQ(followed(), "A0");
    // With four anchors the fourth click wraps from A3 to A0. The fifth shows that A1 gets its
    // close distance and height again after the wrap.
    const Step steps[] = {{"A1", 1.0f, 0.2f}, {"A2", 7.0f, 3.0f}, {"A3", 7.0f, 3.0f}, {"A0", 7.0f, 3.0f}, {"A1", 1.0f, 0.2f}};
    for (const Step& s : steps) {
        rig->CamBtnClick();
        EXPECT_EQ(followed(), s.anchor);
        EXPECT_FLOAT_EQ(chase->distance, s.distance);
        EXPECT_FLOAT_EQ(chase->height, s.height);
    }
}

TEST_F(VehicleCamerasTest, DoorAndPassengerViewsReturnToTheLastCycledAnchor)
{
    // The door view uses anchor index 5, so six anchors are the fewest that work here.
    build(6);
    rig->SetDefaultCam(&t.object("Car"));
    rig->CamBtnClick();
    rig->CamBtnClick();
    rig->SetDoorCam();
    EXPECT_EQ(followed(), "A5");
    EXPECT_FLOAT_EQ(chase->distance, 10.0f);
    rig->CamPosForPassengers(&t.object("Car/V1"));
    EXPECT_EQ(followed(), "V1");
    EXPECT_FLOAT_EQ(chase->distance, 10.0f) << "distance and height unchanged";
    // Two clicks had reached A2. Neither the door view nor the passenger view moved that index, so
    // the reset returns to A2 and restores its distance of 7.
    rig->ResetCamPosition();
    EXPECT_EQ(followed(), "A2");
    EXPECT_FLOAT_EQ(chase->distance, 7.0f);
}

TEST_F(VehicleCamerasTest, RotatingViewTurnsTheDefaultAnchorThirtyFiveDegreesASecond)
{
    build(5);
    rig->RotateCam(&t.object("Car"));
    EXPECT_EQ(followed(), "A4");
    EXPECT_TRUE(rig->rotatecam);
    t.runFor(1.0f);
    // The camera follows A4, yet the anchor that turns is A0: 35 degrees after one second, with
    // half a degree allowed for frame steps.
    EXPECT_NEAR(t.object("Car/campos/A0").transform().eulerAngles().y, 35.0f, 0.5f);
    EXPECT_EQ(rig->camnum, 0) << "RotateCam leaves the anchor index alone";
}

// Level data that cannot serve the operation: one error line, and the camera stays.
TEST_F(VehicleCamerasTest, MissingOrShortAnchorsAreReportedAndSkipped)
{
    struct Case {
        const char* what;
        int anchors;
        bool campos;
        std::function<void(VehicleCamerasTest&)> act;
        const char* error;
    };
    const Case cases[] = {
        {"no campos", 4, false, [](VehicleCamerasTest& f) { f.rig->SetDefaultCam(&f.t.object("Car")); }, "has no child \"campos\""},
        {"campositions unset", 4, true, [](VehicleCamerasTest& f) { f.rig->CamBtnClick(); }, "campositions, which is not set"},
        {"reset unset", 4, true, [](VehicleCamerasTest& f) { f.rig->ResetCamPosition(); }, "campositions, which is not set"},
        {"door view with five", 5, true, [](VehicleCamerasTest& f) {
             // SetDefaultCam succeeds and moves the target to A0, so it is put back on V0 for the
             // check shared by the whole table. Five anchors end at index 4, one short of the door
             // view.
             f.rig->SetDefaultCam(&f.t.object("Car"));
             f.chase->target = &f.t.object("Car/V0");
             f.rig->SetDoorCam();
         }, "needs anchor 5 of 'Car/campos', which has 5"},
        {"rotating view with four", 4, true, [](VehicleCamerasTest& f) { f.rig->RotateCam(&f.t.object("Car")); },
         "needs anchor 4"},
        {"no anchors at all", 0, true, [](VehicleCamerasTest& f) { f.rig->SetDefaultCam(&f.t.object("Car")); }, "needs anchor 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.anchors, c.campos);
        // Capturing starts after build, so the count of one line covers only the call under test.
        eng::LogCapture log;
        c.act(*this);
        EXPECT_EQ(followed(), "V0");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find(c.error), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("Rig"), std::string::npos) << "names the object";
    }
}

TEST_F(VehicleCamerasTest, CamBtnCyclesThreeViewsOnTheNextFrame)
{
    build(1);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        chase->CamBtn();
        EXPECT_EQ(followed(), i == 0 ? "V0" : seen) << "not before the frame";
        t.frames(1);
        seen = followed();
        // Starting from V0, four presses give V1, V2, V0 and V1.
        EXPECT_EQ(seen, "V" + std::to_string((i + 1) % 3));
    }
}

TEST_F(VehicleCamerasTest, CamBtnWithNoViewsIsReportedOnceAndTheViewStays)
{
    build(1, true, json::array());
    eng::LogCapture log;
    chase->CamBtn();
    // Three frames follow one press: the failed switch uses the press up, or the error would be
    // logged again on later frames.
    t.frames(3);
    EXPECT_EQ(followed(), "V0");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cameraSwitchView, which is empty"), std::string::npos);
}

TEST_F(VehicleCamerasTest, ChaseCameraSettlesBehindAndAboveItsTargetLookingAtIt)
{
    build(1);
    // A yaw of 90 degrees points the target along +X, so behind it is -X and the camera should
    // settle near (-7, 3, 0).
    t.object("Car/V0").transform().setEulerAngles({0, 90, 0});
    chase->distance = 7.0f;
    chase->height = 3.0f;
    t.runFor(4.0f);
    const eng::Transform& cam = t.object("Main Camera").transform();
    EXPECT_NEAR(cam.position().x, -7.0f, 0.05f);
    EXPECT_NEAR(cam.position().y, 3.0f, 0.05f);
    EXPECT_NEAR(cam.position().z, 0.0f, 0.05f);
    // V0 stands at the origin, so the negated camera position is the direction to it. A dot
    // product above 0.9999 allows an error of about 0.8 degrees.
    const eng::Vec3 towards = glm::normalize(-cam.position());
    EXPECT_GT(glm::dot(cam.forward(), towards), 0.9999f);
}

} // namespace
