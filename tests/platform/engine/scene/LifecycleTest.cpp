/*
 * Checks the order in which a component's callbacks run, by loading small scenes into a test
 * engine and comparing a journal of strings. The recording component is registered under the type
 * name the scene data uses, and its callbacks and methods append their label and event. The
 * journal is one global shared by all the tests here, so it is cleared before the step being
 * measured and then compared in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::string> journal;

// Writes every callback it receives to the journal.
class Recorder : public eng::Component {
public:
    std::string label = "r";
    float delay = 0.5f;

    void Ping() { journal.push_back(label + ".Ping"); }
    void Hit(float amount) { journal.push_back(label + ".Hit " + std::to_string(static_cast<int>(amount))); }

protected:
    void onCreated() override { journal.push_back(label + ".created"); }
    void onStarted() override { journal.push_back(label + ".started"); }
    void onEnabled() override { journal.push_back(label + ".enabled"); }
    void onDisabled() override { journal.push_back(label + ".disabled"); }
    void onRemoved() override { journal.push_back(label + ".removed"); }
};

const eng::Registration<Recorder> registration("TestRecorder", [](eng::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label).field("delay", &Recorder::delay);
    t.method("Ping", &Recorder::Ping).method("Hit", &Recorder::Hit);
});

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives each fixture, so entries from an earlier test would otherwise show up
    // in this one's first comparison.
    void SetUp() override { journal.clear(); }
    testing_support::TestEngine t;
};

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated)
{
    t.load({{"objects",
             {{{"name", "A"}, {"components", {{{"type", "TestRecorder"}, {"label", "a"}}}}},
              {{"name", "B"}, {"active", false}, {"components", {{{"type", "TestRecorder"}, {"label", "b"}}}}}}}});
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled"}));
    t.frames(1);
    EXPECT_EQ(journal.back(), "a.started");
    journal.clear();
    // Activation creates and enables B at once, without a frame; the start waits for the next
    // frame, as it did for A.
    t.object("B").setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.created", "b.enabled"}));
    t.frames(1);
    EXPECT_EQ(journal.back(), "b.started");
}

TEST_F(LifecycleTest, DelayedCallRunsAfterScaledTimeAndWaitsAtTimeScaleZero)
{
    t.load({{"objects", {{{"name", "A"}, {"components", {{{"type", "TestRecorder"}}}}}}}});
    t.frames(1);
    auto* r = t.object("A").getComponent<Recorder>();
    r->invoke("Ping", 0.5f);
    journal.clear();
    // 29 frames fall short of the 0.5 delay and the 30th reaches it, which fits a step of 1/60.
    // The 100 frames at time scale zero add nothing to the wait.
    t.frames(29);
    EXPECT_TRUE(journal.empty());
    t.engine().setTimeScale(0.0f);
    t.frames(100);
    EXPECT_TRUE(journal.empty());
    t.engine().setTimeScale(1.0f);
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Ping"}));
}

TEST_F(LifecycleTest, SceneLoadDisablesAndRemovesOldObjects)
{
    t.load({{"objects", {{{"name", "A"}, {"components", {{{"type", "TestRecorder"}}}}}}}});
    journal.clear();
    t.load({{"objects", nlohmann::json::array()}});
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disabled", "r.removed"}));
}

TEST_F(LifecycleTest, MessageReachesObjectAndAncestors)
{
    t.load({{"objects",
             {{{"name", "P"},
               {"components", {{{"type", "TestRecorder"}, {"label", "p"}}}},
               {"children", {{{"name", "C"}, {"components", {{{"type", "TestRecorder"}, {"label", "c"}}}}}}}}}}});
    journal.clear();
    // The return value counts the receivers: C first, then its parent P.
    EXPECT_EQ(t.object("P/C").sendMessageUpwards("Hit", 5.0f), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Hit 5", "p.Hit 5"}));
}

} // namespace
