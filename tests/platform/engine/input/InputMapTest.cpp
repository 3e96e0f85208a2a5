/*
 * Loads small scenes against an input map and compares the full error text, so that a misspelt or
 * misused input name is shown to fail the load and to be traced to its object and file. A
 * component registered for the test reads one name fixed in its registration and one held in a
 * field, while a touch stick covers publishing. The map is set on a fresh engine before the scene
 * loads, because the names are checked during the load. A second test covers what the map refuses
 * when it is made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/input/InputAxis.h"
#include "platform/engine/input/InputButton.h"
#include "platform/touch_kit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

// Reads the button "Use" from its code and the axis its field names.
class Reader : public eng::Component {
public:
    std::string axis = "Steer";
};

// The name given to readsInput belongs to the type, whatever the fields hold, so a map without
// "Use" fails even a scene that leaves the axis at its default.
const eng::Registration<Reader> registration("TestInputReader", [](eng::TypeBuilder<Reader>& t) {
    t.inputField("axis", &Reader::axis, eng::InputKind::Axis).readsInput(eng::InputKind::Button, {"Use"});
});

eng::InputMap cartMap(bool declareUse)
{
    // Throttle is bound to the stick's other direction, so a stick publishing it from its
    // horizontal deflection is refused. Brake has no touch binding and may still be read.
    eng::InputMap map{
        eng::InputAxis("Steer").touch(eng::TouchControl::StickX),
        eng::InputAxis("Throttle").touch(eng::TouchControl::StickY),
        eng::InputAxis("Brake"),
    };
    if (declareUse) {
        map.add(eng::InputButton("Use"));
    }
    return map;
}

struct Case {
    const char* what;
    bool declareUse;
    const char* scene;
    const char* file; // the file the error names
    const char* message; // after the file name; empty when the scene loads
};

TEST(InputMapTest, ANameTheMapDoesNotDeclareFailsTheSceneThatUsesIt)
{
    const Case cases[] = {
        {"all declared", true,
         R"({"objects": [{"name": "A", "components": [{"type": "TestInputReader"}, {"type": "TouchStick",
             "horizontalAxis": "Steer", "verticalAxis": "Throttle"}]}]})",
         "Level.json", ""},
        {"read by code", false, R"({"objects": [{"name": "A", "components": [{"type": "TestInputReader"}]}]})",
         "Level.json",
         "object 'A': TestInputReader reads the input button \"Use\", which the input map does not declare"},
        {"read through a field", true,
         R"({"objects": [{"name": "A", "children": [{"name": "B",
             "components": [{"type": "TestInputReader", "axis": "Stear"}]}]}]})",
         "Level.json",
         "object 'A/B': TestInputReader reads the input axis \"Stear\", which the input map does not declare"},
        {"a button read as an axis", true,
         R"({"objects": [{"name": "A", "components": [{"type": "TestInputReader", "axis": "Use"}]}]})", "Level.json",
         "object 'A': TestInputReader reads \"Use\" as an input axis, but the input map declares it a button"},
        {"published by a stick it is not bound to", true,
         R"({"objects": [{"name": "A", "components": [{"type": "TouchStick", "horizontalAxis": "Throttle",
             "verticalAxis": "Throttle"}]}]})",
         "Level.json",
         "object 'A': TouchStick publishes \"Throttle\" from a touch stick's deflection across, which the input map "
         "does not bind it to"},
        {"left as the template has it", true, R"({"objects": [{"template": "Cart"}]})", "templates/Cart.json",
         "object 'Cart': TestInputReader reads the input axis \"Gas\", which the input map does not declare"},
        {"mended by the scene", true,
         R"({"objects": [{"template": "Cart", "components": [{"type": "TestInputReader", "axis": "Brake"}]}]})",
         "Level.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        // The map has no "Gas", so the template fails when used unchanged. The last case loads
        // because the scene's "Brake" takes its place before the names are checked.
        dir.write("templates/Cart.json",
                  R"({"name": "Cart", "components": [{"type": "TestInputReader", "axis": "Gas"}]})");
        dir.write("Level.json", c.scene);
        testing_support::TestEngine t(dir.path());
        t.engine().input().setMap(cartMap(c.declareUse));
        // Stays empty when the load succeeds, so a case that expects an error then fails on the
        // comparison below.
        std::string error;
        try {
            t.engine().loadSceneNow("Level");
        } catch (const eng::SceneError& e) {
            error = e.what();
        }
        if (std::string(c.message).empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_EQ(error, (dir.path() / c.file).string() + ": " + c.message);
    }
}

TEST(InputMapTest, ANameIsDeclaredOnce)
{
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((eng::InputMap{eng::InputButton("Jump"), eng::InputAxis("Jump")}), std::invalid_argument);
    EXPECT_THROW((eng::InputMap{eng::InputButton("")}), std::invalid_argument);
}

} // namespace
