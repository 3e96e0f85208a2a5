/*
 * Checks that every picture named by the HUD, menu and mission sets can be found in the registry
 * and paints to its declared size with something visible, and that the scope has clear glass and
 * opaque corners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/HudPictures.h"
#include "game/content/MenuPictures.h"
#include "game/content/MissionPictures.h"
#include "platform/engine/ui/PictureRegistry.h"

namespace {

using eng::PictureRegistry;

// Joins the three name lists into one, so a picture added to any of them is tested without a
// change here.
std::vector<std::string> gamePictures()
{
    std::vector<std::string> all = sniper::HudPictures::names();
    for (std::string& name : sniper::MenuPictures::names()) {
        all.push_back(std::move(name));
    }
    for (std::string& name : sniper::MissionPictures::names()) {
        all.push_back(std::move(name));
    }
    return all;
}

int alphaAt(const eng::UiTexture& t, int x, int y)
{
    // Pixels lie row by row with four bytes each, alpha last. In a texture 100 wide, pixel (2, 2)
    // has its alpha at (2 * 100 + 2) * 4 + 3 = 811.
    return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
}

TEST(GamePicturesTest, EveryPictureIsRegisteredAndPaintedWithSomethingOnIt)
{
    const std::vector<std::string> names = gamePictures();
    for (const char* wanted : {"scope", "crosshair", "health", "bullet", "lock", "video", "coin", "star",
                               "arrow-left", "arrow-right", "splash", "mission1", "mission10", "criminal",
                               "hostage", "hunting", "pause", "headshot", "alert"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const eng::PictureInfo* info = PictureRegistry::instance().find(name);
        ASSERT_TRUE(info);
        const eng::UiTexture t = PictureRegistry::instance().paint(name);
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(info->width) * info->height * 4);
        bool covered = false;
        // Visits alpha bytes only and stops at the first that is not zero; a fully transparent
        // picture fails.
        for (std::size_t i = 3; i < t.rgba.size() && !covered; i += 4) {
            covered = t.rgba[i] != 0;
        }
        EXPECT_TRUE(covered);
    }
}

TEST(GamePicturesTest, TheScopeIsALensInBlackToTheWindowsEdges)
{
    const eng::PictureInfo* info = PictureRegistry::instance().find("scope");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pad, eng::Color::black());
    const eng::UiTexture scope = PictureRegistry::instance().paint("scope");
    // This point lies 50 pixels from the centre (40 across, 30 down), so it tests the glass away
    // from the exact middle.
    EXPECT_EQ(alphaAt(scope, scope.width / 2 + 40, scope.height / 2 + 30), 0);
    EXPECT_EQ(alphaAt(scope, 2, 2), 255);
}

} // namespace
