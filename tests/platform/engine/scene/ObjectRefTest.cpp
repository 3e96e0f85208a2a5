/*
 * Checks that references to objects and components read as none once their target is removed. One
 * test runs a table of removals against references that a component read from scene data by path;
 * the other keeps an object as a stored call argument and repeats the call after the object is
 * gone. Both run one frame after the removal before they look at the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

class Marker : public eng::Component {};

// Holds references to another object and its component, read from scene
// data, and takes an object as a method argument.
class Keeper : public eng::Component {
public:
    eng::ObjectRef object;
    eng::ComponentRef<Marker> marker;
    int takes = 0;
    // A plain pointer that does not follow removals; the tests compare it but do not read through
    // it.
    const eng::GameObject* taken = nullptr;

    void Take(eng::GameObject* o)
    {
        ++takes;
        taken = o;
    }
};

const eng::Registration<Marker> markerRegistration("TestMarker");
const eng::Registration<Keeper> keeperRegistration("TestKeeper", [](eng::TypeBuilder<Keeper>& t) {
    t.field("object", &Keeper::object).field("marker", &Keeper::marker);
    t.method("Take", &Keeper::Take);
});

// One way to remove something, and whether the object and its component should then read as gone.
// Removing just the component leaves the object, so the flags are separate.
struct RemovalCase {
    const char* what;
    std::function<void(testing_support::TestEngine&)> act;
    bool objectGone;
    bool componentGone;
};

TEST(ObjectRefTest, ReferencesReadAsNoneOnceTheirTargetIsRemoved)
{
    // The lambdas take the engine as auto, so getComponent needs the template keyword there to
    // parse.
    const RemovalCase cases[] = {
        {"object alive", [](auto&) {}, false, false},
        {"object removed", [](auto& t) { t.scene().destroy(t.object("Parent/Child")); }, true, true},
        {"parent removed", [](auto& t) { t.scene().destroy(t.object("Parent")); }, true, true},
        {"component removed",
         [](auto& t) { t.scene().destroy(*t.object("Parent/Child").template getComponent<Marker>()); }, false, true},
        {"scene unloaded", [](auto& t) { t.load({{"objects", nlohmann::json::array()}}, "Next"); }, true, true},
        {"removal not yet due", [](auto& t) { t.scene().destroy(t.object("Parent/Child"), 1.0f); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the engine, so that they outlive every object.
        eng::ObjectRef object;
        eng::ComponentRef<Marker> marker;
        testing_support::TestEngine t;
        t.load({{"objects",
                 {{{"name", "Parent"},
                   {"children", {{{"name", "Child"}, {"components", {{{"type", "TestMarker"}}}}}}}},
                  {{"name", "Holder"},
                   {"components",
                    {{{"type", "TestKeeper"}, {"object", "Parent/Child"}, {"marker", "Parent/Child"}}}}}}}});
        const Keeper& keeper = *t.object("Holder").getComponent<Keeper>();
        // Copied out because unloading the scene removes Holder and its component too; keeper must
        // not be used after act has run.
        object = keeper.object;
        marker = keeper.marker;
        ASSERT_EQ(object.get(), &t.object("Parent/Child"));
        ASSERT_EQ(marker.get(), t.object("Parent/Child").getComponent<Marker>());

        c.act(t);
        // One frame is enough for the immediate removals but far short of the 1.0 delay in the
        // last case.
        t.frames(1);
        EXPECT_EQ(!object, c.objectGone);
        EXPECT_EQ(object.get() == nullptr, c.objectGone);
        EXPECT_EQ(!marker, c.componentGone);
        EXPECT_EQ(marker.get() == nullptr, c.componentGone);
        if (!c.objectGone) {
            EXPECT_EQ(object->name(), "Child");
        }
    }
}

// A call kept for later with an object argument must not hand over a freed object.
TEST(ObjectRefTest, AnObjectArgumentWhoseObjectIsGoneArrivesAsNothing)
{
    testing_support::TestEngine t;
    t.load({{"objects", {{{"name", "Gift"}}, {{"name", "Holder"}, {"components", {{{"type", "TestKeeper"}}}}}}}});
    Keeper& keeper = *t.object("Holder").getComponent<Keeper>();
    const eng::Value argument = &t.object("Gift");
    keeper.callMethod("Take", argument);
    EXPECT_EQ(keeper.taken, &t.object("Gift"));

    t.scene().destroy(t.object("Gift"));
    t.frames(1);
    EXPECT_EQ(eng::describeValue(argument), "no object");
    EXPECT_TRUE(keeper.callMethod("Take", argument));
    // Two takes show that the second call did reach the method, with null as its argument.
    EXPECT_EQ(keeper.takes, 2);
    EXPECT_EQ(keeper.taken, nullptr);
}

} // namespace
