/*
 * Checks that objects made by the scripted ad services can still be called once the services are
 * gone, and that a rewarded result chosen beforehand reaches the caller once, during the show
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScriptedAdServices.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ScriptedAdServicesTest, ObjectsKeptPastTheirServicesGoQuiet)
{
    // Declared outside the inner block so that both outlive the services.
    std::shared_ptr<eng::BannerView> banner;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    {
        testing_support::ScriptedAdServices services;
        banner = services.banner().createBanner("unit-1", eng::BannerSize::Smart, eng::AdPosition::Top);
        interstitial = services.banner().createInterstitial("int-1");
        services.setInterstitialLoaded(true);
        EXPECT_TRUE(interstitial->isLoaded());
        // The isLoaded() check just above is itself recorded, hence the third line.
        EXPECT_EQ(services.calls(), (Lines{"banner.createBanner(unit-1, smart, top)", "banner.createInterstitial(int-1)",
                                           "interstitial#1.isLoaded()"}));
    }
    banner->show();
    interstitial->show();
    // It was true inside the block; with the shared state gone it falls back to false.
    EXPECT_FALSE(interstitial->isLoaded());
}

TEST(ScriptedAdServicesTest, AChosenRewardedResultIsReportedAtOnceAndOnlyOnce)
{
    testing_support::ScriptedAdServices services;
    std::vector<eng::ShowResult> results;
    auto record = [&](eng::ShowResult r) { results.push_back(r); };
    services.setRewardedResult(eng::ShowResult::Skipped);
    services.video().show("rewardedVideo", {record});
    // Zero, because show already reported Skipped and left nothing waiting.
    EXPECT_EQ(services.deliverRewardedResult(eng::ShowResult::Finished), 0);
    EXPECT_EQ(results, std::vector<eng::ShowResult>{eng::ShowResult::Skipped});
}

} // namespace
