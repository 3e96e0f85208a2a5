/*
 * Tests events from the bottom up: the event type alone, then the hub's table of named events,
 * then the interface controllers that raise them. Listeners append their names to one shared list,
 * so a comparison covers the order and the number of calls as well as who was called. For the
 * controllers a spy listens to the whole hub, which means that an extra event fails a test just as
 * a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/state/EventManager.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Event;
using sniper::EventManager;

// Global, so it keeps its lines from one test to the next. EventTest clears it in SetUp; the
// controller tests have no fixture and clear it themselves.
std::vector<std::string> heard;

// `chained` must point to an event before raiseChained() runs, since it is used unchecked.
struct Listener {
    std::string name;
    Event* chained = nullptr;
    void onA() { heard.push_back(name + ".A"); }
    void onB() { heard.push_back(name + ".B"); }
    void raiseChained()
    {
        // Written before the raise, so that the list shows what ran inside it.
        heard.push_back(name + ".raises");
        chained->raise();
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    Event event;
    Listener first{"first"};
    Listener second{"second"};
};

TEST_F(EventTest, CopiesRunOncePerCopyAndUnsubscribeRemovesTheLastCopy)
{
    // The list becomes first, second, first, and the unsubscribe takes the last entry. Taking the
    // earliest one would leave second before first, which the expected order rules out.
    event.subscribe<&Listener::onA>(&first);
    event.subscribe<&Listener::onA>(&second);
    event.subscribe<&Listener::onA>(&first);
    event.unsubscribe<&Listener::onA>(&first);
    event.unsubscribe<&Listener::onB>(&first); // never subscribed: nothing changes
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first.A", "second.A"}));
}

TEST_F(EventTest, ARaiseCallsTheListAsItWasWhenItBegan)
{
    // Changes the subscriptions from inside a raise: it adds a listener at the end and removes
    // itself.
    struct Changer {
        Event* e;
        Listener* late;
        void onA()
        {
            heard.push_back("changer");
            e->subscribe<&Listener::onB>(late);
            e->unsubscribe<&Changer::onA>(this);
        }
    } changer{&event, &second};
    event.subscribe<&Changer::onA>(&changer);
    event.subscribe<&Listener::onA>(&first);
    // The first raise still works from {changer, first}: the late listener is not called yet, and
    // `first` is not skipped although the entry before it was removed. The second raise sees
    // {first, second}.
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"changer", "first.A"}));
    heard.clear();
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first.A", "second.B"}));
}

TEST_F(EventTest, NestedRaisesRunBeforeTheOuterRaiseGoesOn)
{
    Event inner;
    first.chained = &inner;
    event.subscribe<&Listener::raiseChained>(&first);
    event.subscribe<&Listener::onA>(&second);
    inner.subscribe<&Listener::onB>(&second);
    // `first` raises the inner event while the outer one is halfway, so second.B is written before
    // second.A.
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first.raises", "second.B", "second.A"}));
}

TEST(EventManagerTest, HoldsTheThirtyEightEventsInDeclaredOrder)
{
    const auto& all = EventManager::all();
    EXPECT_EQ(all.front().first, "FirePressed");
    EXPECT_EQ(all[15].first, "GameFailed");
    EXPECT_EQ(all[16].first, "GameCompleted");
    EXPECT_EQ(all.back().first, "Exit");
    // Compares addresses: the table points to the hub's own event and not to a copy of it.
    EXPECT_EQ(all[10].second, &EventManager::Reload);
}

// Hears every hub event and writes its name down.
struct HubSpy {
    // A handler gets no argument that says which event called it, so there is one instance for
    // each index, with the index compiled in.
    template <std::size_t I> void on() { heard.emplace_back(EventManager::all()[I].first); }

    template <std::size_t... I> void subscribeAll(std::index_sequence<I...>)
    {
        (EventManager::all()[I].second->template subscribe<&HubSpy::on<I>>(this), ...);
    }
    template <std::size_t... I> void unsubscribeAll(std::index_sequence<I...>)
    {
        (EventManager::all()[I].second->template unsubscribe<&HubSpy::on<I>>(this), ...);
    }
    // The 38 must match the hub's number of events; with a smaller number the last ones would go
    // unheard.
    HubSpy() { subscribeAll(std::make_index_sequence<38>{}); }
    // The hub's events outlive the spy and hold its pointer, so without this a later raise would
    // call a destroyed object.
    ~HubSpy() { unsubscribeAll(std::make_index_sequence<38>{}); }
};

// `raised` is the complete list expected from one call, and an empty one means that the call must
// raise nothing.
struct Binding {
    const char* controller;
    const char* method;
    eng::Value arg;
    std::vector<std::string> raised;
};

TEST(ControllerTest, EachControlRaisesItsEventThroughItsBinding)
{
    // All four controllers sit on one object and are told apart by type name. The player's one is
    // disabled, which keeps its refresh in each frame out of the list, yet its methods can still
    // be called by name.
    testing_support::TestEngine t;
    t.load({{"objects",
             {{{"name", "Controls"},
               {"components",
                {{{"type", "_GameUIController"}},
                 {{"type", "_PlayerUIController"}, {"enabled", false}},
                 {{"type", "_UIController"}},
                 {{"type", "MainMenuUIController"}}}}}}}});
    // A method and its event may have different names: Play raises Next, and Exitbtn raises Exit.
    // Reload looks at its argument: 0 raises the event, while 1 and -3 do not.
    const std::vector<Binding> table = {
        {"_GameUIController", "HeadShotFire", {}, {"HeadShotFire"}},
        {"_GameUIController", "GamePaused", {}, {"GamePaused"}},
        {"_GameUIController", "GameFailed", {}, {"GameFailed"}},
        {"_GameUIController", "GameCompleted", {}, {"GameFailed"}},
        {"_GameUIController", "Resume", {}, {"Resume"}},
        {"_GameUIController", "Home", {}, {"Home"}},
        {"_GameUIController", "Restart", {}, {"Restart"}},
        {"_GameUIController", "Next", {}, {"Next"}},
        {"_GameUIController", "OK", {}, {"OK"}},
        {"_GameUIController", "RateUs", {}, {"RateUs"}},
        {"_PlayerUIController", "FirePressed", {}, {"FirePressed"}},
        {"_PlayerUIController", "FireReleased", {}, {"FireReleased"}},
        {"_PlayerUIController", "ZoomPressed", {}, {"ZoomPressed"}},
        {"_PlayerUIController", "ZoomReleased", {}, {"ZoomReleased"}},
        {"_PlayerUIController", "RunPressed", {}, {"RunPressed"}},
        {"_PlayerUIController", "RunReleased", {}, {"RunReleased"}},
        {"_PlayerUIController", "GunChangePressed", {}, {"GunChangePressed"}},
        {"_PlayerUIController", "GunChangeReleased", {}, {"GunChangeReleased"}},
        {"_PlayerUIController", "JumpPressed", {}, {"JumpPressed"}},
        {"_PlayerUIController", "JumpUnPressed", {}, {"JumpUnPressed"}},
        {"_PlayerUIController", "ZoomValueChange", {}, {"ZoomValueChange"}},
        {"_PlayerUIController", "Reload", 0, {"Reload"}},
        {"_PlayerUIController", "Reload", 1, {}},
        {"_PlayerUIController", "Reload", -3, {}},
        {"_UIController", "NextGun", {}, {"NextGun"}},
        {"_UIController", "PrevGun", {}, {"PrevGun"}},
        {"_UIController", "PistolsSelect", {}, {"PistolsSelect"}},
        {"_UIController", "SniperSelect", {}, {"SniperSelect"}},
        {"_UIController", "RiflesSelect", {}, {"RiflesSelect"}},
        {"_UIController", "NextWeaponSelection", {}, {"NextWeaponSelection"}},
        {"_UIController", "buyClick", {}, {"buyClick"}},
        {"_UIController", "Back", {}, {"Back"}},
        {"MainMenuUIController", "Play", {}, {"Next"}},
        {"MainMenuUIController", "MoreApps", {}, {"MoreApps"}},
        {"MainMenuUIController", "RateUs", {}, {"RateUs"}},
        {"MainMenuUIController", "Yes", {}, {"Yes"}},
        {"MainMenuUIController", "No", {}, {"No"}},
        {"MainMenuUIController", "Exitbtn", {}, {"Exit"}},
    };
    HubSpy spy;
    for (const auto& row : table) {
        heard.clear();
        eng::Component* controller = t.object("Controls").getComponent(row.controller);
        ASSERT_NE(controller, nullptr) << row.controller;
        // The call must return true for the silent rows too.
        EXPECT_TRUE(controller->callMethod(row.method, row.arg)) << row.controller << "." << row.method;
        EXPECT_EQ(heard, row.raised) << row.controller << "." << row.method;
    }
}

TEST(ControllerTest, PlayerControlsAskTheHudToRefreshEveryFrameEvenWhenPaused)
{
    testing_support::TestEngine t;
    t.load({{"objects", {{{"name", "HUD"}, {"components", {{{"type", "_PlayerUIController"}}}}}}}});
    HubSpy spy;
    heard.clear();
    // With time stopped, two frames still give two pairs, health before ammo, so the refresh
    // depends on frames and not on game time.
    t.engine().setTimeScale(0.0f);
    t.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"PlayerHealth", "AmmoCount", "PlayerHealth", "AmmoCount"}));
}

} // namespace
