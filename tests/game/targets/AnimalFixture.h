#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/state/Constants.h"
#include "game/player/FPSPlayer.h"
#include "game/state/EventManager.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "tests/support/TestEngine.h"

namespace animal_test {

using nlohmann::json;

// Writes down every fall of the player's hit points with the game time it
// came at. A frame of 1/60 s holds at most one physics step of 0.02 s, so
// each fall is one bite.
class PlayerPain : public eng::Component {
public:
    struct Bite {
        double time;
        float damage;
    };
    std::vector<Bite> bites;

protected:
    void onStarted() override { last_ = health().hitPoints; }
    void onFrame() override
    {
        const float now = health().hitPoints;
        if (now < last_) {
            bites.push_back({time().time, last_ - now});
        }
        last_ = now;
    }

private:
    sniper::FPSPlayer& health() const { return *getComponent<sniper::FPSPlayer>(); }
    float last_ = 0.0f;
};

// Counts the raises of one hub event while it lives.
class EventCounter {
public:
    explicit EventCounter(sniper::Event& event) : event_(event) { event_.subscribe<&EventCounter::heard>(this); }
    ~EventCounter() { event_.unsubscribe<&EventCounter::heard>(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;

private:
    void heard() { ++count; }
    sniper::Event& event_;
};

// Clips of the test animals: each moves a child, so which one plays is plain.
json animationClips();

// An animal at `at` facing +z: kinematic body, agent, clips, behaviour and
// damage, a body collider tagged "Animal" below the wander ray, a detection
// volume of radius 10 and an attack volume of radius 2. `ai` and `damage`
// override the behaviour's and the damage's fields.
json animal(const std::string& name, const eng::Vec3& at, const json& ai = json::object(),
            const json& damage = json::object());

// Ground of 130 m square, the player at `playerAt`, a "SoundManager" with
// the calls, and `extra` objects.
json world(const eng::Vec3& playerAt, const std::vector<json>& extra);

class AnimalTest : public ::testing::Test {
protected:

    sniper::AnimalAiCollider& ai(const std::string& name = "Wolf")
    {
        return *t.object(name).getComponent<sniper::AnimalAiCollider>();
    }
    sniper::AnimalDamage& damage(const std::string& name = "Wolf")
    {
        return *t.object(name).getComponent<sniper::AnimalDamage>();
    }
    eng::NavMeshAgent& agent(const std::string& name = "Wolf")
    {
        return *t.object(name).getComponent<eng::NavMeshAgent>();
    }
    std::string clip(const std::string& name = "Wolf")
    {
        return t.object(name).getComponent<eng::Animation>()->currentClip();
    }
    PlayerPain& pain() { return *t.object("FPS Player").getComponent<PlayerPain>(); }
    void movePlayer(const eng::Vec3& to) { t.object("FPS Player").transform().setPosition(to); }
    // Runs frames until the game clock has passed `seconds`.
    void runUntil(double seconds)
    {
        while (t.engine().time().time < seconds) {
            t.frames(1);
        }
    }

    testing_support::TestEngine t{{}, 1234, true};
};

} // namespace animal_test
