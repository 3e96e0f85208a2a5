/*
 * Walks a tagged body into a trigger volume and compares the result events raised on the way. Only
 * the tag Flesh may fail the mission, and a mission that already has a result must stay as it is.
 * The recorder is emptied just before the walk, so that what it holds afterwards came from the
 * walk.
 */
#include "game/targets/CharacterDamage.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

using sniper::Constants;
using testing_support::component;
using testing_support::object;

// A fail volume 3 m ahead of a body that is about to walk into it.
json volumeScene(const std::string& tag)
{
    // The box covers z 2 to 4, and a body of radius 0.3 touches it at about z 1.7. The player
    // stands 30 m aside, out of the way.
    return world({object("Volume", {0, 1, 3},
                         {component("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}}), component("GameFailOnTrigger")}),
                  object("Body", {0, 1, 0},
                         {component("CapsuleCollider", {{"radius", 0.3}, {"height", 1.6}}),
                          component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}})},
                         {{"tag", tag}})},
                 {30, 1, 0});
}

class GameFailOnTriggerTest : public HumanTest {
protected:
    void walkIn()
    {
        // Thirty steps of 0.1 m end at z 3, the middle of the volume, so the body stays inside for
        // many frames and a repeated failure would show.
        for (int i = 0; i < 30; ++i) {
            eng::Transform& body = t.object("Body").transform();
            body.setPosition(body.position() + eng::Vec3(0, 0, 0.1f));
            t.frames(1);
        }
    }
};

TEST_F(GameFailOnTriggerTest, ATargetsBodyEnteringFailsTheMissionOnce)
{
    struct Case {
        const char* tag;
        std::vector<std::string> raised;
    };
    const Case cases[] = {{"Flesh", {"GameFailed"}}, {"Human", {}}, {"Player", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        t.load(volumeScene(c.tag));
        results.raised.clear();
        walkIn();
        EXPECT_EQ(results.raised, c.raised);
    }
}

// The last kill's ragdoll, or a body, falling in after the result changes nothing.
TEST_F(GameFailOnTriggerTest, AVolumeDoesNothingOnceTheMissionHasAResult)
{
    t.load(volumeScene("Flesh"));
    t.frames(1);
    sniper::EventManager::GameCompleted.raise();
    results.raised.clear();
    walkIn();
    EXPECT_TRUE(results.raised.empty());
}

} // namespace
} // namespace human_test
