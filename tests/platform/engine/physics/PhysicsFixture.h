/*
 * Sets up what the physics tests share: a fixture that builds an engine with a PhysicsWorld in it
 * for each test, and a component that writes down the contacts it is told of. Journals on
 * different objects append to the same two static lists, so a test reads contacts in the order
 * they came and tells the journals apart by label.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

using nlohmann::json;

using testing_support::component;
using testing_support::object;

inline std::string describe(const eng::Collider& c) { return c.gameObject().name() + "." + c.type().name(); }

// Writes every contact callback its object receives to one shared journal.
class ContactJournal : public eng::Component {
public:
    static std::vector<std::string>& lines();
    static std::vector<eng::Collision>& collisions();

    std::string label = "j";

protected:
    void onTriggerEntered(eng::Collider& other) override { write("entered", other); }
    void onTriggerStayed(eng::Collider& other) override { write("stayed", other); }
    void onTriggerExited(eng::Collider& other) override { write("exited", other); }
    void onCollisionEntered(const eng::Collision& hit) override
    {
        write("hit", *hit.collider);
        collisions().push_back(hit);
    }

private:
    void write(const char* what, const eng::Collider& other)
    {
        lines().push_back(label + " " + what + " " + describe(other));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
    {
        // The lists are static and outlive a fixture, so contacts left by an earlier test would
        // otherwise be counted in this one.
        ContactJournal::lines().clear();
        ContactJournal::collisions().clear();
        auto world = std::make_unique<eng::PhysicsWorld>();
        // Taken before the move, which leaves the unique_ptr empty; world_ does not own the world.
        world_ = world.get();
        t.engine().addSubsystem(std::move(world));
    }

    eng::PhysicsWorld& world() { return *world_; }
    template <class T> T& get(const std::string& path) { return *t.object(path).getComponent<T>(); }

    int count(const std::string& line) const
    {
        const auto& l = ContactJournal::lines();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }

    testing_support::TestEngine t;

private:
    eng::PhysicsWorld* world_ = nullptr;
};

} // namespace physics_test
