#include "tests/platform/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using testing_support::scene;

// A fixed post with a 1 m rod held to its top at the rod's upper end. The
// rod starts tilted, so gravity swings it about the joint.
json post() { return object("Post", {0, 2, 0}, {component("BoxCollider", {{"size", {0.2, 0.2, 0.2}}}), component("Rigidbody", {{"isKinematic", true}})}); }

json rod(const json& joint, float tiltDegrees)
{
    json o = object("Rod", {0, 2, 0},
                    {component("BoxCollider", {{"center", {0, -0.5, 0}}, {"size", {0.1, 1, 0.1}}}),
                     component("Rigidbody", {{"mass", 2}}), joint});
    o["rotation"] = {0, 0, tiltDegrees};
    return o;
}

class JointTest : public PhysicsTest {
protected:
    // How far the rod's end at the joint strays from the post's top, at worst.
    float worstStray(float seconds)
    {
        float worst = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t.frames(1);
            const eng::Vec3 top = t.object("Rod").transform().transformPoint({0, 0, 0});
            worst = std::max(worst, glm::length(top - eng::Vec3(0, 2, 0)));
        }
        return worst;
    }

    // The rod's angle from hanging straight down, in degrees.
    float swing()
    {
        const eng::Vec3 down = t.object("Rod").transform().transformDirection({0, -1, 0});
        return glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
    }
};

// Each kind of joint holds the swinging rod at its anchor and stops it at its limit.
TEST_F(JointTest, JointsHoldTheirAnchorAndStopAtTheirLimits)
{
    struct Case {
        const char* name;
        json joint;
        float limit;
    };
    const Case cases[] = {
        {"hinge", component("HingeJoint", {{"connectedBody", "Post"}, {"axis", {0, 0, 1}}, {"lowerLimit", -30}, {"upperLimit", 30}}), 30.0f},
        {"cone", component("ConeTwistJoint", {{"connectedBody", "Post"}, {"axis", {0, -1, 0}}, {"swingLimit1", 30}, {"swingLimit2", 30}}), 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // It takes hold hanging straight down, its rest pose, and is then
        // spun hard enough to swing well past its limit.
        t.load(scene({post(), rod(c.joint, 0.0f)}));
        t.frames(2);
        ASSERT_TRUE(t.object("Rod").getComponent<eng::Joint>()->holding());
        get<eng::Rigidbody>("Rod").setAngularVelocity({0, 0, 400});
        float widest = 0.0f;
        float stray = 0.0f;
        for (int i = 0; i < 60; ++i) {
            stray = std::max(stray, worstStray(1.0f / 60.0f));
            widest = std::max(widest, swing());
        }
        EXPECT_LT(stray, 0.02f);
        EXPECT_GT(widest, c.limit - 5.0f) << "the push must reach the limit for this to show anything";
        EXPECT_LT(widest, c.limit + 5.0f);
        EXPECT_LT(worstStray(3.0f), 0.02f);
    }
}

// The jointed bodies overlap at the joint without pushing each other apart,
// and when one is removed the other is free.
TEST_F(JointTest, JointedBodiesIgnoreEachOtherAndPartWhenOneGoes)
{
    t.load(scene({post(), rod(component("ConeTwistJoint", {{"connectedBody", "Post"}, {"axis", {0, -1, 0}}}), 0.0f)}));
    EXPECT_LT(worstStray(1.0f), 0.01f);
    t.scene().destroy(t.object("Post"));
    t.runFor(0.5f);
    EXPECT_LT(t.object("Rod").transform().position().y, 1.0f);
}

// A joint whose body is rebuilt (its settings changed) keeps holding it, and
// a joint removed lets go.
TEST_F(JointTest, AJointOutlivesABodyRebuiltAndLetsGoWhenRemoved)
{
    t.load(scene({post(), rod(component("HingeJoint", {{"connectedBody", "Post"}, {"axis", {0, 0, 1}}}), 0.0f)}));
    t.frames(2);
    get<eng::Rigidbody>("Rod").mass = 5.0f;
    EXPECT_LT(worstStray(1.0f), 0.01f);
    t.scene().destroy(*t.object("Rod").getComponent<eng::Joint>());
    t.runFor(0.5f);
    EXPECT_LT(t.object("Rod").transform().position().y, 1.0f);
}

} // namespace
} // namespace physics_test
