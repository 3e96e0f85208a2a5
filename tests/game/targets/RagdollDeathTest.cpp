#include <limits>

#include "game/targets/CharacterDamage.h"
#include "platform/fps_kit.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

// Where each joint's anchor lies on the body it holds to, in that body's
// space, taken when the joints took hold; a joint that lets go shows as the
// two points drifting apart.
struct JointReach {
    const eng::Joint* joint;
    eng::Vec3 onParent;
};

class RagdollDeathTest : public HumanTest {
protected:
    // A criminal 20 m ahead, shot dead from `from` along `direction`.
    eng::GameObject& kill(const std::string& templateName, eng::Vec3 direction, eng::Vec3 from = {0, 1.6f, 0})
    {
        return kill(t, templateName, direction, from);
    }

    static eng::GameObject& kill(testing_support::TestEngine& t, const std::string& templateName,
                                 eng::Vec3 direction, eng::Vec3 from = {0, 1.6f, 0})
    {
        t.load(world({{{"template", templateName}, {"name", "Target"}, {"position", {0, 0, 20}}}}));
        t.frames(1);
        t.object("Target").getComponent<sniper::CharacterDamage>()->ApplyDamage(1000.0f, direction, from, nullptr,
                                                                                false);
        t.frames(1);
        eng::GameObject* body = t.scene().find("Dead" + templateName + "(Clone)");
        if (!body) {
            throw std::runtime_error("no dead body took his place");
        }
        return *body;
    }

    static std::vector<JointReach> reaches(const eng::GameObject& body)
    {
        std::vector<JointReach> out;
        for (const eng::Joint* j : body.getComponentsInChildren<eng::Joint>()) {
            const eng::Transform& parent = j->connectedBody->transform();
            out.push_back({j, parent.inverseTransformPoint(j->worldAnchor())});
        }
        return out;
    }

    static float worstDrift(const std::vector<JointReach>& joints)
    {
        float worst = 0.0f;
        for (const JointReach& r : joints) {
            const eng::Vec3 onParent = r.joint->connectedBody->transform().transformPoint(r.onParent);
            worst = std::max(worst, glm::length(onParent - r.joint->worldAnchor()));
        }
        return worst;
    }

    static float lowestPoint(const eng::GameObject& body)
    {
        float lowest = std::numeric_limits<float>::infinity();
        for (const eng::Collider* part : body.getComponentsInChildren<eng::Collider>()) {
            // A ball's box turns with it and reaches past the ball.
            const auto* ball = dynamic_cast<const eng::SphereCollider*>(part);
            lowest = std::min(lowest, ball ? part->bounds().center.y - ball->radius : part->bounds().min().y);
        }
        return lowest;
    }

    static eng::Vec3 partAt(const eng::GameObject& body, const char* part)
    {
        return body.findChild(part)->transform().position();
    }
};

// Shot from either side, the body falls away from the hit, its parts held
// together at every frame, and lies still on the ground, not in it.
TEST_F(RagdollDeathTest, TheBodyFallsAwayFromTheHitWithItsPartsJoinedAndComesToRestOnTheGround)
{
    struct Case {
        const char* person;
        eng::Vec3 hitDirection;
    };
    const Case cases[] = {
        {"Criminal", {0, -0.05f, 1}},
        {"Soldier", {1, 0, 0}},
        {"Pilot", {-0.6f, -0.1f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        eng::GameObject& body = kill(c.person, c.hitDirection, eng::Vec3(0, 1.6f, 20) - c.hitDirection * 50.0f);
        auto* ragdoll = body.getComponent<eng::Ragdoll>();
        ASSERT_TRUE(ragdoll);
        t.frames(2); // the joints take hold at the next physics step
        const auto joints = reaches(body);
        ASSERT_EQ(joints.size(), 6u);
        const eng::Vec3 standingHips = partAt(body, "Pose/Hips");
        // Until it freezes, when its joints and bodies go.
        float drift = 0.0f;
        float lowest = 1.0f;
        float resting = 1.0f;
        const double fellAt = t.engine().time().time;
        while (!ragdoll->frozen() && t.engine().time().time < fellAt + ragdoll->freezeAfter + 1.0) {
            drift = std::max(drift, worstDrift(joints));
            resting = lowestPoint(body);
            lowest = std::min(lowest, resting);
            t.frames(1);
        }
        EXPECT_LT(drift, 0.05f) << "a part came loose from its joint";
        // The landing may press a part in for a step or two, never through.
        EXPECT_GT(lowest, -0.15f) << "a part went through the ground";
        EXPECT_GT(resting, -0.03f) << "the body lies sunk into the ground";

        const eng::Vec3 away = glm::normalize(eng::Vec3(c.hitDirection.x, 0, c.hitDirection.z));
        const eng::Vec3 moved = partAt(body, "Pose/Torso") - standingHips;
        EXPECT_GT(glm::dot(eng::Vec3(moved.x, 0, moved.z), away), 0.3f) << "the body fell towards the shot";

        ASSERT_TRUE(ragdoll->frozen());
        t.frames(1);
        EXPECT_TRUE(body.getComponentsInChildren<eng::Rigidbody>().empty());
        EXPECT_TRUE(body.getComponentsInChildren<eng::Joint>().empty());
        EXPECT_LT(partAt(body, "Pose/Torso").y, 0.45f) << "the body did not come to lie";
        EXPECT_GT(partAt(body, "Pose/Torso").y, 0.1f) << "the body lies in the ground";
        const eng::Vec3 frozenAt = partAt(body, "Pose/Torso");
        t.runFor(1.0f);
        EXPECT_EQ(partAt(body, "Pose/Torso"), frozenAt);
    }
}

// A shot at a corpse must not count as a hit on a person.
TEST_F(RagdollDeathTest, NoPartOfTheBodyIsTaggedAsAPerson)
{
    eng::GameObject& body = kill("Criminal", {0, 0, 1});
    t.frames(5);
    std::vector<const eng::GameObject*> open{&body};
    int seen = 0;
    while (!open.empty()) {
        const eng::GameObject* o = open.back();
        open.pop_back();
        ++seen;
        EXPECT_NE(o->tag(), "Flesh") << o->path();
        EXPECT_NE(o->tag(), "Head") << o->path();
        EXPECT_NE(o->layer(), 13) << o->path();
        for (const auto& child : o->children()) {
            open.push_back(child.get());
        }
    }
    EXPECT_GT(seen, 7);
}

// The fall is the same from run to run: a fixed step and no randomness.
TEST_F(RagdollDeathTest, TheSameShotEndsInTheSamePose)
{
    auto restingPose = [] {
        testing_support::TestEngine run{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
        eng::GameObject& body = kill(run, "Criminal", {0.3f, -0.1f, 1});
        run.runFor(1.5f);
        std::vector<eng::Vec3> pose;
        for (const char* part : {"Pose/Hips", "Pose/Head", "Pose/ArmR", "Pose/LegL"}) {
            pose.push_back(partAt(body, part));
        }
        return pose;
    };
    const auto first = restingPose();
    EXPECT_EQ(restingPose(), first);
}

} // namespace
} // namespace human_test
