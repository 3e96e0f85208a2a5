#include "game/targets/CharacterDamage.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

// A shot target's body takes his place facing the shot, so it falls away from it.
TEST_F(HumanTest, TheDeadBodyFallsAwayFromTheLastHit)
{
    struct Case {
        eng::Vec3 hitDirection;
        eng::Vec3 bodyFaces;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, -0.3f, -1}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 1}}, // no direction: he falls as he stood
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitDirection.x + 10 * c.hitDirection.z);
        t.load(world({{{"template", "Criminal"}, {"name", "Target"}, {"position", {0, 0, 20}}}}));
        t.frames(1);
        t.object("Target").getComponent<sniper::CharacterDamage>()->ApplyDamage(1000.0f, c.hitDirection, {0, 1, 0},
                                                                                nullptr, false);
        t.frames(1);
        EXPECT_EQ(t.scene().find("Target"), nullptr);
        eng::GameObject* body = t.scene().find("DeadCriminal(Clone)");
        ASSERT_TRUE(body);
        const eng::Vec3 faces = body->transform().forward();
        EXPECT_NEAR(faces.x, c.bodyFaces.x, 0.01f);
        EXPECT_NEAR(faces.z, c.bodyFaces.z, 0.01f);
        EXPECT_NEAR(body->transform().position().z, 20.0f, 0.01f);
    }
}

} // namespace
} // namespace human_test
