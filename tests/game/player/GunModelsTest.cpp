#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

// Every gun the shop offers is a weapon of the mission scene's set, with
// the model the shop shows as its "Mesh"; the shop's number n is slot n + 1.
TEST(GunModelsTest, EveryShopGunIsInTheWeaponSetWithItsModel)
{
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    t.engine().loadSceneNow("GamePlay");
    const eng::GameObject& set = t.object("FPS Player/Camera Root/Main Camera/Weapons");
    const auto& order = set.getComponent<sniper::PlayerWeapons>()->weaponOrder;
    ASSERT_GE(order.size(), 5u);
    for (const char* gun : {"Sniper0", "Sniper1", "Sniper2", "Sniper3", "Pistol0", "Pistol1", "Pistol2", "Rifle0",
                            "Rifle1", "Rifle2"}) {
        SCOPED_TRACE(gun);
        const eng::GameObject* weapon = set.child(gun);
        ASSERT_TRUE(weapon);
        EXPECT_TRUE(weapon->getComponent<sniper::WeaponBehavior>());
        EXPECT_TRUE(weapon->compareTag("gun"));
        const eng::GameObject* mesh = weapon->child("Mesh");
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(mesh->getComponentsInChildren<eng::MeshRenderer>(true).empty());
        EXPECT_NE(std::find(order.begin(), order.end(), weapon), order.end());
    }
    for (int number = 0; number < 4; ++number) {
        EXPECT_EQ(order[static_cast<std::size_t>(number) + 1]->name(), "Sniper" + std::to_string(number));
    }
}

} // namespace
