/*
 * Gives the tests on people a common base: an engine, a recorder of the mission's result events
 * and a builder for a scene with ground and player. A test hands its own objects to the builder,
 * loads the result and steps frames, while events raised meanwhile land in the recorder in order.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace human_test {

using nlohmann::json;

// Writes down the result events in the order they are raised.
class ResultEvents {
public:
    ResultEvents()
    {
        sniper::EventManager::GameCompleted.subscribe<&ResultEvents::completed>(this);
        sniper::EventManager::MissHeadShot.subscribe<&ResultEvents::missed>(this);
        sniper::EventManager::GameFailed.subscribe<&ResultEvents::failed>(this);
    }
    ~ResultEvents()
    {
        // The events are static and outlive this object, so a subscription left behind would call
        // into a destroyed recorder in the next test.
        sniper::EventManager::GameCompleted.unsubscribe<&ResultEvents::completed>(this);
        sniper::EventManager::MissHeadShot.unsubscribe<&ResultEvents::missed>(this);
        sniper::EventManager::GameFailed.unsubscribe<&ResultEvents::failed>(this);
    }
    // The subscriptions hold the address of this object. A copy would receive no events, yet its
    // destructor would still unsubscribe.
    ResultEvents(const ResultEvents&) = delete;
    ResultEvents& operator=(const ResultEvents&) = delete;

    std::vector<std::string> raised;

private:
    void completed() { raised.emplace_back("GameCompleted"); }
    void missed() { raised.emplace_back("MissHeadShot"); }
    void failed() { raised.emplace_back("GameFailed"); }
};

// Flat walkable ground of 100 m square and the player, with the shipped
// people's templates at hand.
inline json world(const std::vector<json>& extra, const eng::Vec3& playerAt = {0, 1, 0})
{
    using testing_support::component;
    using testing_support::object;
    // The ground box is 1 m thick with its centre at y = -0.5, so its top lies at y = 0, where
    // people are placed.
    json objects = json::array({
        object("Ground", {0, 0, 0}, {component("BoxCollider", {{"center", {0, -0.5, 0}}, {"size", {100, 1, 100}}, {"walkable", true}})}),
        object("FPS Player", {playerAt.x, playerAt.y, playerAt.z},
               {component("FPSPlayer", {{"hitPoints", 100}, {"maximumHitPoints", 100}}),
                component("CapsuleCollider", {{"radius", 0.4}, {"height", 2}}),
                component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}})},
               {{"tag", "Player"}}),
    });
    for (const json& o : extra) {
        objects.push_back(o);
    }
    return testing_support::scene(objects);
}

class HumanTest : public ::testing::Test {
protected:

    // Stops at the first frame at or past the given engine time, and does nothing if that time has
    // already gone by.
    void runUntil(double seconds)
    {
        while (t.engine().time().time < seconds) {
            t.frames(1);
        }
    }

    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    // Declared after the engine, so it is destroyed first and unsubscribes while the engine still
    // exists.
    ResultEvents results;
};

} // namespace human_test
