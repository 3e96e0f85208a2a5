#include <gtest/gtest.h>

#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendFixture;

// The front end plays nothing but its buttons' clicks, so the effects volume,
// which leaves interface sounds alone, must not turn any of them down.
class FrontendSoundsTest : public FrontendFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrontendSoundsTest, EverySpeakerOnTheScreenIsAnInterfaceSound)
{
    open(GetParam());
    const auto speakers = t.scene().findComponents<eng::AudioSource>();
    ASSERT_FALSE(speakers.empty());
    for (const eng::AudioSource* speaker : speakers) {
        EXPECT_TRUE(speaker->interfaceSound) << speaker->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontendSoundsTest,
                         ::testing::Values("MainMenu", "LevelSelection", "WeaponShop", "DrivingSelection"));

} // namespace
