#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/render/MeshRenderer.h"

#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {
namespace {

using sniper::Constants;
using sniper::EventManager;

// A part's world centre and a radius that holds it, whatever its turn.
struct Part {
    eng::Vec3 centre;
    float radius;
    float bottom; // lowest point when upright
};

void collectParts(const eng::GameObject& object, std::vector<Part>& parts)
{
    if (const auto* mesh = object.getComponent<eng::MeshRenderer>()) {
        const eng::Vec3 s = object.transform().lossyScale();
        const bool tall = mesh->mesh == eng::MeshShape::Capsule || mesh->mesh == eng::MeshShape::Cylinder;
        const eng::Vec3 half = eng::Vec3(0.5f * s.x, (tall ? 1.0f : 0.5f) * s.y, 0.5f * s.z);
        const eng::Vec3 c = object.transform().position();
        parts.push_back({c, glm::length(half), c.y - half.y});
    }
    for (const auto& child : object.children()) {
        collectParts(*child, parts);
    }
}

bool touches(const std::vector<Part>& a, const std::vector<Part>& b)
{
    for (const Part& p : a) {
        for (const Part& q : b) {
            if (glm::length(p.centre - q.centre) < p.radius + q.radius) {
                return true;
            }
        }
    }
    return false;
}

// The animals the hunting missions are built from, as the level designers use them.
class AnimalTemplatesTest : public AnimalTest {
protected:
    testing_support::TestEngine game{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};

    // The fixture's ground and player, the real sound manager and one animal
    // of the template `kind`, 6 m ahead of the player, named after its kind.
    void loadKind(const std::string& kind)
    {
        json doc = world({0, 0, -30}, {json{{"name", kind}, {"template", kind}, {"position", {0, 0, 0}}}});
        doc["objects"][2] = json{{"name", "SoundManager"}, {"template", "SoundManager"}};
        game.load(doc);
        game.frames(1);
    }
    std::vector<std::string> calls()
    {
        std::vector<std::string> names;
        for (const auto& v : game.engine().subsystem<eng::AudioSystem>()->voices()) {
            names.push_back(v.clip->name());
        }
        return names;
    }
};

TEST_F(AnimalTemplatesTest, EveryKindNoticesThePlayerDiesOfShotsAndCalls)
{
    const std::pair<std::string, std::string> kinds[] = {
        {"Fox", "bark"},   {"Deer", "bleat"},   {"Wolf", "howl"},     {"HIPPOPOTAMUS", "grunt"},
        {"BEAR", "growl"}, {"Gorilla", "grunt"}, {"cheetah", "snarl"}, {"LION", "roar"},
    };
    for (const auto& [kind, call] : kinds) {
        SCOPED_TRACE(kind);
        game.constants().killCounter = 0;
        game.constants().totalEnemies = 1;
        loadKind(kind);
        eng::GameObject& body = *game.scene().find(kind);
        auto* behaviour = body.getComponent<sniper::AnimalAiCollider>();
        auto* life = body.getComponent<sniper::AnimalDamage>();
        ASSERT_TRUE(behaviour && life);
        EXPECT_EQ(body.child("Body")->tag(), "Animal");

        EventCounter alerts(EventManager::AlertMessageShow);
        game.object("FPS Player").transform().setPosition({0, 0, -6});
        game.frames(3);
        EXPECT_TRUE(behaviour->follow);
        EXPECT_EQ(alerts.count, 1);

        EventCounter completed(EventManager::GameCompleted);
        int shots = 0;
        while (!behaviour->animalDie && shots < 100) {
            life->AnimalDamaged(2.0f);
            ++shots;
        }
        EXPECT_GE(shots, 2);
        EXPECT_EQ(completed.count, 1);
        EXPECT_EQ(calls(), std::vector<std::string>{call});
    }
}

// Standing still, every kind is one creature: its head meets its body, and
// its four paws (the lowest parts) reach the ground without sinking into it.
TEST_F(AnimalTemplatesTest, EveryKindHasItsHeadOnItsBodyAndItsFeetOnTheGround)
{
    for (const char* kind : {"Fox", "Deer", "Wolf", "HIPPOPOTAMUS", "BEAR", "Gorilla", "cheetah", "LION"}) {
        SCOPED_TRACE(kind);
        loadKind(kind);
        eng::GameObject& animal = *game.scene().find(kind);
        std::vector<Part> head, body;
        collectParts(*animal.child("Head"), head);
        collectParts(*animal.child("Body"), body);
        ASSERT_FALSE(head.empty());
        EXPECT_TRUE(touches(head, body));
        const float scale = animal.transform().localScale().x;
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
            std::vector<Part> paw;
            collectParts(*animal.child("Body")->child(leg), paw);
            ASSERT_FALSE(paw.empty()) << leg;
            float lowest = 1e9f;
            for (const Part& p : paw) {
                lowest = std::min(lowest, p.bottom);
            }
            EXPECT_NEAR(lowest, 0.0f, 0.05f * scale) << leg;
        }
    }
}

// Every kind on the move, as the hunt moves it: the hunters run at the
// player, the shy ones wander off. While a paw sweeps back under the body it
// is on the ground, and there it must hold still rather than skate along.
TEST_F(AnimalTemplatesTest, EveryKindsPawsHoldTheGroundAtTheSpeedItMoves)
{
    for (const char* kind : {"Fox", "Deer", "Wolf", "HIPPOPOTAMUS", "BEAR", "Gorilla", "cheetah", "LION"}) {
        SCOPED_TRACE(kind);
        loadKind(kind);
        eng::GameObject& animal = *game.scene().find(kind);
        // Seen and out of reach, straight ahead: the chase needs no turn.
        game.object("FPS Player").transform().setPosition({0, 0, 15});
        game.runFor(0.5f);
        const eng::GameObject& paw = *animal.child("Body")->child("LegFL")->child("Paw");
        float body = 0.0f, slide = 0.0f;
        eng::Vec3 lastBody = animal.transform().position(), lastPaw = paw.transform().position();
        for (int i = 0; i < 90; ++i) {
            game.frames(1);
            const eng::Vec3 forward = animal.transform().forward();
            const eng::Vec3 nowBody = animal.transform().position(), nowPaw = paw.transform().position();
            const bool sweepingBack = glm::dot((nowPaw - nowBody) - (lastPaw - lastBody), forward) < 0.0f;
            if (sweepingBack) {
                body += glm::dot(nowBody - lastBody, forward);
                slide += glm::dot(nowPaw - lastPaw, forward);
            }
            lastBody = nowBody;
            lastPaw = nowPaw;
        }
        ASSERT_GT(body, 0.5f) << "the animal moves";
        EXPECT_LT(std::abs(slide), 0.2f * body) << "the paw slid " << slide << " m while the body went " << body;
    }
}

// How a shot hunter runs the player down when the player stands behind it
// and then steps round it: the moves it makes and when it gets in reach.
struct ChaseRecord {
    float drift = 0.0f;     // fastest motion across or against the heading, m/s
    float worstTurn = 0.0f; // widest heading-to-motion angle at a run, degrees
    double reached = -1.0;  // game seconds until it could bite; -1 never
};

class AnimalChaseTest : public AnimalTemplatesTest {
protected:
    ChaseRecord chase(const std::string& kind, bool facesItsWay)
    {
        loadKind(kind);
        eng::GameObject& animal = *game.scene().find(kind);
        auto& behaviour = *animal.getComponent<sniper::AnimalAiCollider>();
        auto& agent = *animal.getComponent<eng::NavMeshAgent>();
        agent.turnToTravel = facesItsWay;
        eng::Transform& player = game.object("FPS Player").transform();
        // Behind it and to its left, and later off to its right: two turns.
        player.setPosition({-8, 0, -12});
        behaviour.wasHit = true;
        ChaseRecord record;
        const double start = game.engine().time().time;
        for (int frame = 0; frame < 60 * 30 && !behaviour.attack; ++frame) {
            if (frame == 120) {
                player.setPosition({10, 0, -6});
            }
            game.frames(1);
            const eng::Vec3 v = agent.velocity();
            const eng::Vec3 f = animal.transform().forward();
            const float speed = std::hypot(v.x, v.z);
            const float along = (f.x * v.x + f.z * v.z) / std::hypot(f.x, f.z);
            record.drift = std::max(record.drift, std::max(std::sqrt(std::max(0.0f, speed * speed - along * along)),
                                                           -along));
            if (speed > 1.5f) {
                const float angle = glm::degrees(std::acos(std::clamp(along / speed, -1.0f, 1.0f)));
                record.worstTurn = std::max(record.worstTurn, angle);
            }
        }
        if (behaviour.attack) {
            record.reached = game.engine().time().time - start;
        }
        return record;
    }
};

// A hunter faces where it runs: it turns its body at its own rate and eases
// off while it comes round, so it never slides sideways or backwards faster
// than a slip, yet runs the player down about as fast as a sliding one did.
TEST_F(AnimalChaseTest, EveryHunterFacesWhereItRunsAndStillCatchesUp)
{
    for (const char* kind : {"Wolf", "HIPPOPOTAMUS", "BEAR", "Gorilla", "cheetah", "LION"}) {
        SCOPED_TRACE(kind);
        const ChaseRecord sliding = chase(kind, false);
        const ChaseRecord facing = chase(kind, true);
        ASSERT_GT(sliding.drift, 1.0f) << "the chase has turns that a sliding body crabs through";
        ASSERT_GT(sliding.reached, 0.0);
        EXPECT_LT(facing.drift, 0.35f);
        EXPECT_LT(facing.worstTurn, 15.0f);
        ASSERT_GT(facing.reached, 0.0) << "it never got in reach";
        EXPECT_LT(facing.reached, sliding.reached + 1.5) << "sliding it took " << sliding.reached << " s";
    }
}

} // namespace
} // namespace animal_test
