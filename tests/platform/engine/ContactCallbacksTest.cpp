/*
 * Checks that contactCallbacksOf works out from a component's type alone which contact callbacks
 * it overrides, returned as a set of bits. The small components below are never created.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/ContactCallbacks.h"

namespace {

struct Deaf : eng::Component {};

// The overrides are protected, so detection has to work without public access.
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

// Mixes an inherited collision callback with a trigger callback of its own; the result must hold
// both bits.
struct Watcher : Bumper {
protected:
    void onTriggerStayed(eng::Collider&) override {}
};

TEST(ContactCallbacksTest, ATypeListensToTheCallbacksItOrABaseOverrides)
{
    EXPECT_EQ(eng::contactCallbacksOf<Deaf>(), 0);
    EXPECT_EQ(eng::contactCallbacksOf<Sentry>(), eng::kTriggerEnteredCallback | eng::kTriggerExitedCallback);
    EXPECT_EQ(eng::contactCallbacksOf<NightSentry>(), eng::kTriggerEnteredCallback | eng::kTriggerExitedCallback);
    EXPECT_EQ(eng::contactCallbacksOf<Bumper>(), eng::kCollisionEnteredCallback);
    EXPECT_EQ(eng::contactCallbacksOf<Watcher>(), eng::kCollisionEnteredCallback | eng::kTriggerStayedCallback);
}

} // namespace
