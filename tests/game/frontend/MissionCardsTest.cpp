/*
 * Checks that each of the ten mission cards on the level selection carries its own picture, and
 * that its icon and label agree on the kind of mission.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendFixture;

class MissionCardsTest : public FrontendFixture {};

TEST_F(MissionCardsTest, EachCardShowsItsMissionsPictureAndKind)
{
    open("LevelSelection");
    // In card order from 0, so card 5 takes kinds[4], "hostage".
    const char* kinds[] = {"criminal", "criminal", "criminal", "criminal", "hostage",
                           "criminal", "hunting",  "hunting",  "hunting",  "hostage"};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("card " + std::to_string(n));
        const std::string card = "Canvas/Cards/Card" + std::to_string(n);
        EXPECT_EQ(t.object(card).getComponent<eng::Image>()->sprite, "mission" + std::to_string(n));
        EXPECT_EQ(t.object(card + "/Kind/Icon").getComponent<eng::Image>()->sprite, kinds[n - 1]);
        std::string label = kinds[n - 1];
        for (char& c : label) {
            // The label is the icon's name in capitals, "hunting" as "HUNTING". The inner cast is
            // needed because toupper is undefined for negative char values other than EOF.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(t.object(card + "/Kind/Label").getComponent<eng::Text>()->text, label);
    }
}

} // namespace
