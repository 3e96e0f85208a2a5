/*
 * Checks that every game sound and animal call is in the clip library under its own name, with a
 * sensible length and loudness and silent ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/AnimalCalls.h"
#include "game/content/GameSounds.h"
#include "platform/engine/audio/AudioClipLibrary.h"

namespace {

// Joins both name lists, so a clip added to either is tested without a change here.
std::vector<std::string> gameClips()
{
    std::vector<std::string> all = sniper::GameSounds::names();
    for (std::string& name : sniper::AnimalCalls::names()) {
        all.push_back(std::move(name));
    }
    return all;
}

TEST(GameSoundsTest, EveryClipIsShortAudibleUnclippedAndInTheLibrary)
{
    const auto names = gameClips();
    for (const char* wanted : {"click", "shot", "impact", "footstep", "pickup", "deathCry", "explosion", "roar",
                               "snarl", "growl", "howl", "bark", "grunt", "bleat"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const eng::AudioClipRef clip = eng::AudioClipLibrary::instance().find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 3.0f);
        // Needed besides the peak check: std::max keeps the old peak when compared with a NaN, so
        // a broken sample would go unnoticed there.
        EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                                [](float s) { return std::isfinite(s); }));
        float peak = 0.0f;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::abs(s));
        }
        // The peak is the largest distance from zero in either direction; the upper bound leaves
        // headroom below full scale at 1.0.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.9f);
        // Starting and ending at rest, so no clip clicks in or out.
        EXPECT_LT(std::abs(clip->samples().front()), 1e-3f);
        EXPECT_LT(std::abs(clip->samples().back()), 1e-3f);
    }
}

} // namespace
