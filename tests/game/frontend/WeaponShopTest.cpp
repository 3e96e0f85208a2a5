/*
 * Presses the weapon shop's buttons and checks that the screen, the stored coins and ownership,
 * and the gun selection in Constants agree. openShop() can set the balance before the scene opens,
 * and press() runs a frame after the tap so that the displays have caught up. The tests at the end
 * keep the settings in a data folder, to see what a purchase leaves on disk when the save works
 * and when it cannot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "game/frontend/ProgressNotice.h"
#include "game/props/waitAndDestroy.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/frontend/PlayerHands.h"

namespace {

using frontend_test::FrontendFixture;
using sniper::Constants;
using sniper::GunType;

class WeaponShopTest : public FrontendFixture {
protected:
    inline static const std::string kShortfall = "Canvas/Shortfall/Banner";

    explicit WeaponShopTest(bool storedOnDisk = false) : FrontendFixture(storedOnDisk) {}

    // Negative coins leave the stored balance alone, which is how the fresh install is tested; 0
    // is a real balance and is written.
    void openShop(int coins = -1)
    {
        if (coins >= 0) {
            stored().setInt("totalCoins", coins);
        }
        open("WeaponShop");
        t.frames(1);
    }
    // Taps and lets a frame run, so the price and ownership show the change.
    void press(const std::string& path)
    {
        tap(path);
        t.frames(1);
    }
    std::string text(const std::string& path) { return t.object(path).getComponent<eng::Text>()->text; }
    std::string coinsText() { return text("Canvas/TopBar/Coins/Amount"); }
    std::string priceText() { return text("Canvas/PriceText"); }
    bool ownedOnShow() { return shown("Canvas/NextButton"); }
    // The next button belongs to an owned gun; the lock, the buy button and the price belong to
    // one not owned. All four are checked together, so a screen updated only in part fails.
    void expectOwnershipShown(bool owned)
    {
        EXPECT_EQ(shown("Canvas/NextButton"), owned);
        EXPECT_EQ(shown("Canvas/LockImage"), !owned);
        EXPECT_EQ(shown("Canvas/BuyButton"), !owned);
        EXPECT_EQ(shown("Canvas/PriceText"), !owned);
    }
};

TEST_F(WeaponShopTest, FreshInstallOwnsTheFirstSniperWithNoCoins)
{
    openShop();
    EXPECT_EQ(stored().getInt("Sniper0"), 1);
    // Checked apart from the value, because a balance of 0 alone would not show that it had been
    // written.
    EXPECT_TRUE(stored().hasKey("totalCoins"));
    EXPECT_EQ(stored().getInt("totalCoins"), 0);
    EXPECT_EQ(t.constants().constSelectedGunType, GunType::Sniper);
    EXPECT_TRUE(shown("Guns/Snipers/Sniper0"));
    EXPECT_EQ(coinsText(), "0 $");
    expectOwnershipShown(true);
}

// The tab lit is the one that names the guns on show, however the category was chosen.
TEST_F(WeaponShopTest, OnlyTheChosenCategorysTabIsLit)
{
    openShop();
    const std::string tabs[] = {"PistolsTab", "SnipersTab", "RiflesTab"};
    const auto color = [this](const std::string& tab) {
        return t.object("Canvas/Categories/" + tab).getComponent<eng::Image>()->color;
    };
    // Taken from the tab of the category the shop opens with, so the test holds no colour of its
    // own.
    const eng::Color litAtOpen = color("SnipersTab");
    const auto lit = [&] {
        std::vector<std::string> on;
        for (const std::string& tab : tabs) {
            if (color(tab) == litAtOpen) {
                on.push_back(tab);
            }
        }
        return on;
    };
    EXPECT_EQ(lit(), std::vector<std::string>{"SnipersTab"});
    // The round leaves each tab once after lighting it, so each is also seen going dark.
    for (const char* chosen : {"RiflesTab", "PistolsTab", "SnipersTab", "RiflesTab"}) {
        press(std::string("Canvas/Categories/") + chosen);
        EXPECT_EQ(lit(), std::vector<std::string>{chosen});
    }
}

struct BuyCase {
    int coins;
    bool bought;
    int coinsAfter;
    // What the shop says to a Buy that fails: the coins that would make it work.
    const char* message = nullptr;
};

TEST_F(WeaponShopTest, BuyingNeedsMoreCoinsThanThePriceAndSaysHowManyAreMissing)
{
    // The price is 2000 and the balance must be above it, so 2000 coins fall one short and 2001
    // leave 1. The number missing is 2001 less the balance: 2001 - 1650 = 351. A single missing
    // coin is written without the plural s.
    for (const BuyCase c : {BuyCase{2000, false, 2000, "Need 1 more coin"}, BuyCase{2001, true, 1},
                            BuyCase{1650, false, 1650, "Need 351 more coins"},
                            BuyCase{0, false, 0, "Need 2001 more coins"}}) {
        SCOPED_TRACE(c.coins);
        // The rounds share one store: without this, the gun bought with 2001 coins would still be
        // owned in the rounds that follow.
        stored().setInt("Sniper1", 0);
        openShop(c.coins);
        press("Canvas/NextGunButton");
        EXPECT_TRUE(shown("Guns/Snipers/Sniper1"));
        EXPECT_EQ(priceText(), "2000 $");
        expectOwnershipShown(false);
        EXPECT_FALSE(shown(kShortfall));
        press("Canvas/BuyButton");
        EXPECT_EQ(stored().getInt("Sniper1"), c.bought ? 1 : 0);
        EXPECT_EQ(stored().getInt("totalCoins"), c.coinsAfter);
        EXPECT_EQ(coinsText(), std::to_string(c.coinsAfter) + " $");
        expectOwnershipShown(c.bought);
        EXPECT_EQ(shown(kShortfall), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(text(kShortfall + "/Line"), c.message);
        }
    }
}

TEST_F(WeaponShopTest, TheMissingCoinsLineGoesAgainAfterTwoSecondsAndANewBuyShowsItAfresh)
{
    openShop(100);
    // These taps fail if something covers the control, so the second Buy also shows that the
    // banner leaves the button within reach.
    frontend_test::PlayerHands hands(t);
    ASSERT_TRUE(hands.tap("NextGunButton"));
    ASSERT_TRUE(hands.tap("BuyButton"));
    EXPECT_EQ(text(kShortfall + "/Line"), "Need 1901 more coins");
    t.runFor(1.5f);
    stored().setInt("totalCoins", 1999); // a kill's reward came in meanwhile
    ASSERT_TRUE(hands.tap("BuyButton"));
    EXPECT_EQ(text(kShortfall + "/Line"), "Need 2 more coins");
    // By now over three seconds have passed since the first Buy, so a time that had not begun
    // again would be up. The 0.6 that follow bring the second to 2.1, just past its two seconds.
    t.runFor(1.5f);
    EXPECT_TRUE(shown(kShortfall)); // the second Buy began the time again
    t.runFor(0.6f);
    EXPECT_FALSE(shown(kShortfall));
    EXPECT_EQ(stored().getInt("Sniper1"), 0);
}

TEST_F(WeaponShopTest, UnlistedGunsKeepThePriceSetLast)
{
    openShop(10000);
    press("Canvas/Categories/PistolsTab");
    EXPECT_TRUE(shown("Guns/Pistols/Pistol0"));
    EXPECT_FALSE(shown("Guns/Snipers/Sniper0"));
    EXPECT_EQ(priceText(), "1500 $"); // the scene's own price: no table row has applied yet

    // Three steps lead to Sniper3 at 5000. The rifle has no price of its own and keeps that one,
    // and buying it really charges it: 10000 - 5000 = 5000.
    press("Canvas/Categories/SnipersTab");
    for (int k = 0; k < 3; ++k) {
        press("Canvas/NextGunButton");
    }
    EXPECT_EQ(priceText(), "5000 $");
    press("Canvas/Categories/RiflesTab");
    EXPECT_TRUE(shown("Guns/Rifles/Rifle0"));
    EXPECT_EQ(t.constants().constSelectedGunType, GunType::Rifle);
    EXPECT_EQ(t.constants().constSelectedGunNumber, 0);
    EXPECT_EQ(priceText(), "5000 $");
    press("Canvas/BuyButton");
    EXPECT_EQ(stored().getInt("Rifle0"), 1);
    EXPECT_EQ(stored().getInt("totalCoins"), 5000);
    EXPECT_TRUE(ownedOnShow());
}

TEST_F(WeaponShopTest, BrowsingStopsAtTheEndsButTheLastGunStillSetsNumberAndPicture)
{
    openShop();
    press("Canvas/PrevGunButton");
    EXPECT_TRUE(shown("Guns/Snipers/Sniper0"));
    EXPECT_EQ(t.constants().constSelectedGunNumber, 0);
    // The snipers end at number 3, so two of the five presses go past the end and must change
    // nothing.
    for (int k = 0; k < 5; ++k) {
        press("Canvas/NextGunButton");
    }
    EXPECT_TRUE(shown("Guns/Snipers/Sniper3"));
    EXPECT_FALSE(shown("Guns/Snipers/Sniper2"));
    EXPECT_EQ(t.constants().constSelectedGunNumber, 3);
    EXPECT_TRUE(shown("Canvas/PicturePanel/Picture3"));
    EXPECT_FALSE(shown("Canvas/PicturePanel/Picture0"));

    // A category of three guns: the picture follows the number, whatever the category.
    press("Canvas/Categories/PistolsTab");
    // Choosing a tab leaves the last sniper's picture standing; browsing then brings up the one
    // for the pistol reached.
    EXPECT_TRUE(shown("Canvas/PicturePanel/Picture3"));
    for (int k = 0; k < 4; ++k) {
        press("Canvas/NextGunButton");
    }
    EXPECT_TRUE(shown("Guns/Pistols/Pistol2"));
    EXPECT_TRUE(shown("Canvas/PicturePanel/Picture2"));
}

TEST_F(WeaponShopTest, TheGunLastShownIsRememberedAcrossVisitsAndArmedEvenWhenNotOwned)
{
    openShop(100);
    // Sniper 2 costs more than the 100 coins, so what is remembered below is a gun that was only
    // looked at.
    press("Canvas/NextGunButton");
    press("Canvas/NextGunButton");
    EXPECT_EQ(t.constants().constSelectedGunNumber, 2);
    // Forgets the ad calls made so far, so that the one found below comes from the Back button.
    ads.clearCalls();
    tapAndFrame("Canvas/TopBar/BackButton");
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_TRUE(adsCalled("video.isReady()"));
    EXPECT_EQ(t.constants().constSelectedGunNumber, 2);

    t.frames(1);
    tapAndFrame("Canvas/ShopButton");
    ASSERT_EQ(sceneName(), "WeaponShop");
    t.frames(1);
    // The first sniper is on show while the number still names sniper 2.
    EXPECT_TRUE(shown("Guns/Snipers/Sniper0"));
    // The price and the lock go by the remembered number 2, although the model on show is Sniper0.
    EXPECT_EQ(priceText(), "4000 $");
    expectOwnershipShown(false);
    // Browsing counts from the gun on show: from 0 it goes to 1, where counting from the
    // remembered 2 would give 3.
    press("Canvas/NextGunButton");
    EXPECT_EQ(t.constants().constSelectedGunNumber, 1);
    EXPECT_EQ(priceText(), "2000 $");
}

TEST_F(WeaponShopTest, ContinueWithAnOwnedGunGoesToTheLevelSelection)
{
    openShop();
    tapAndFrame("Canvas/NextButton");
    EXPECT_EQ(sceneName(), "LevelSelection");
}

// The shop shows or hides the next button and writes the coins every frame;
// once level data's timed removers take them, it runs on without them.
TEST_F(WeaponShopTest, DisplaysTakenByTimedRemoversLeaveTheShopRunning)
{
    openShop(10000);
    // The button goes after half a second and the coins after one, both within the 1.5 seconds
    // run, so the shop also runs for a while with just the first gone.
    for (const auto& [path, seconds] : {std::pair{"Canvas/NextButton", 0.5f}, std::pair{"Canvas/TopBar/Coins/Amount", 1.0f}}) {
        t.object(path).addComponent<sniper::waitAndDestroy>()->waitTime = seconds;
    }
    t.runFor(1.5f);
    EXPECT_EQ(t.scene().findPath("Canvas/NextButton"), nullptr);
    EXPECT_EQ(t.scene().findPath("Canvas/TopBar/Coins/Amount"), nullptr);

    press("Canvas/NextGunButton");
    EXPECT_TRUE(shown("Guns/Snipers/Sniper1"));
    EXPECT_TRUE(shown("Canvas/BuyButton"));
    // The purchase must go through with the coins display gone: 10000 - 2000 = 8000.
    press("Canvas/BuyButton");
    EXPECT_EQ(stored().getInt("Sniper1"), 1);
    EXPECT_EQ(stored().getInt("totalCoins"), 8000);
    EXPECT_FALSE(shown("Canvas/BuyButton"));
    // The gun is owned now, the state in which the next button would be shown, so the updates of
    // each frame must cope with its absence.
    t.runFor(1.0f);
}

// The shop with its settings in a data folder.
class StoredPurchaseTest : public WeaponShopTest {
protected:
    StoredPurchaseTest() : WeaponShopTest(true) {}

    // Reads the folder afresh, so it gives what is on disk and not what the running game holds in
    // memory.
    std::unique_ptr<eng::Settings> reopened()
    {
        return eng::Settings::openInFolder(dataDir.path()); // the fixture's game holds the folder: read only
    }
    std::string notice()
    {
        return shown("Canvas/ProgressNotice/Banner") ? text("Canvas/ProgressNotice/Banner/Line") : std::string();
    }
};

// Each save ends in one rename onto the settings file: the purchase must
// make exactly one, so no crash can leave the gun owned and the coins kept.
TEST_F(StoredPurchaseTest, APurchaseWritesTheGunAndTheBalanceInOneSave)
{
    openShop(2001);
    press("Canvas/NextGunButton");
    // Without IN_NONBLOCK the read loop below would wait for further events once it had taken them
    // all.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Set after the browsing and before Buy, so that only the purchase's own saves are counted.
    // IN_MOVED_TO reports a file renamed into the folder.
    ASSERT_GE(::inotify_add_watch(watch, dataDir.path().c_str(), IN_MOVED_TO), 0);
    press("Canvas/BuyButton");
    int saves = 0;
    alignas(inotify_event) char events[4096];
    // One read can return several events, so the inner loop walks through the buffer; the outer
    // one ends when read finds nothing more and returns -1.
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // An event without a name has len 0, so that is checked before the name is read.
            // Renames to other names do not count.
            saves += event->len > 0 && std::string(event->name) == "settings.json";
            // The name follows the fixed part, and len includes its padding, so this lands on the
            // next event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(reopened()->getInt("Sniper1"), 1);
    EXPECT_EQ(reopened()->getInt("totalCoins"), 1);
}

TEST_F(StoredPurchaseTest, APurchaseThatCannotBeSavedIsShownAsSuchUntilASaveWorksAgain)
{
    openShop(2001);
    EXPECT_EQ(notice(), "");
    press("Canvas/NextGunButton");
    // Where the save writes its temporary, a folder stands in the way.
    const auto blocker = dataDir.path() / ("settings.json.tmp-" + std::to_string(::getpid()));
    // A file cannot be opened for writing where a folder has its name. The name ends in this
    // process's id because the game that saves runs in the test's own process.
    std::filesystem::create_directory(blocker);
    press("Canvas/BuyButton");
    // The purchase holds in the running game, while the folder still has the old balance of 2001.
    expectOwnershipShown(true);
    EXPECT_EQ(notice(), sniper::ProgressNotice::kNotSaving);
    EXPECT_EQ(reopened()->getInt("totalCoins"), 2001) << "nothing of the purchase reached the disk";
    ASSERT_EQ(log.count("cannot save the stored settings: cannot write " + blocker.string() +
                        ": Is a directory; progress is kept until the game ends, and saved with the next change "
                        "that can be"),
              1);
    log.clear(); // the fixture finds no error lines in sound runs

    std::filesystem::remove(blocker);
    // Storing Level0 has nothing to do with the gun, yet the save it sets off also writes the
    // purchase that was held back.
    stored().setInt("Level0", 1);
    t.frames(1);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(reopened()->getInt("Sniper1"), 1);
    EXPECT_EQ(reopened()->getInt("totalCoins"), 1);
}

} // namespace
