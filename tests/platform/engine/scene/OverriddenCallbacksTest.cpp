/*
 * Checks the bit masks that tell, from a component type alone, which callbacks it overrides: one
 * mask for contacts and one for the passes of a frame. The small types supply the cases, such as
 * no override, own overrides, inherited ones and a mix of both. No engine or object is created,
 * since the functions take just a type.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/scene/OverriddenCallbacks.h"

namespace {

struct Deaf : eng::Component {};

// The overrides are protected, so the detection has to work without public access to them.
struct Sentry : eng::Component {
protected:
    void onTriggerEntered(eng::Collider&) override {}
    void onTriggerExited(eng::Collider&) override {}
};

// Listens through the class it derives from.
struct NightSentry : Sentry {};

struct Bumper : eng::Component {
protected:
    void onCollisionEntered(const eng::Collision&) override {}
};

// Adds one callback to an inherited one, so both bits must be set in its mask.
struct Watcher : Bumper {
protected:
    void onTriggerStayed(eng::Collider&) override {}
};

TEST(OverriddenCallbacksTest, ATypeListensToTheContactCallbacksItOrABaseOverrides)
{
    EXPECT_EQ(eng::contactCallbacksOf<Deaf>(), 0);
    EXPECT_EQ(eng::contactCallbacksOf<Sentry>(), eng::kTriggerEnteredCallback | eng::kTriggerExitedCallback);
    EXPECT_EQ(eng::contactCallbacksOf<NightSentry>(), eng::kTriggerEnteredCallback | eng::kTriggerExitedCallback);
    EXPECT_EQ(eng::contactCallbacksOf<Bumper>(), eng::kCollisionEnteredCallback);
    EXPECT_EQ(eng::contactCallbacksOf<Watcher>(), eng::kCollisionEnteredCallback | eng::kTriggerStayedCallback);
}

struct Walker : eng::Component {
protected:
    void onPhysicsStep() override {}
};

struct Runner : Walker {
protected:
    void onAfterFrame() override {}
};

struct Panel : eng::Component {
protected:
    void onFrame() override {}
    void onInterface(eng::Gui&) override {}
};

// Overrides nothing, like Deaf, but being final changes its masks from 0 to all callbacks.
struct Sealed final : eng::Component {};

TEST(OverriddenCallbacksTest, ATypeTakesPartInThePassesItOrABaseOverrides)
{
    EXPECT_EQ(eng::frameCallbacksOf<Deaf>(), 0);
    EXPECT_EQ(eng::frameCallbacksOf<Sentry>(), 0); // contacts only
    EXPECT_EQ(eng::frameCallbacksOf<Walker>(), eng::kPhysicsStepCallback);
    EXPECT_EQ(eng::frameCallbacksOf<Runner>(), eng::kPhysicsStepCallback | eng::kAfterFrameCallback);
    EXPECT_EQ(eng::frameCallbacksOf<Panel>(), eng::kFrameCallback | eng::kInterfaceCallback);
    // A final type cannot be probed, so it is visited by every pass.
    EXPECT_EQ(eng::frameCallbacksOf<Sealed>(), eng::kAllFrameCallbacks);
    EXPECT_EQ(eng::contactCallbacksOf<Sealed>(), eng::kAllContactCallbacks);
}

} // namespace
