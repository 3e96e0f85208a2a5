#include <string>

#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {
namespace {

using sniper::Constants;
using sniper::EventManager;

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
        Constants::killCounter = 0;
        Constants::totalEnemies = 1;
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

} // namespace
} // namespace animal_test
