/*
 * Checks how scene and template files turn into objects, using JSON written to a temporary folder
 * that an engine is then opened on. The fixture puts one template there first; a test adds its
 * scene files and loads one by name. Faulty files must give an error that names the file, the
 * object and the problem, while good ones must give references to the right objects, both in a
 * loaded scene and in copies made at run time. An immediate load reports faults by throwing, a
 * requested one by logging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

// Has a field for each kind of value the tests read from JSON: plain numbers, text, a reference by
// path, a list of references, a template by name and a component found through its object's path.
class Holder : public eng::Component {
public:
    int count = 0;
    float speed = 1.0f;
    std::string label;
    eng::ObjectRef target;
    std::vector<eng::ObjectRef> group;
    eng::TemplateRef spawn;
    eng::ComponentRef<Holder> partner;
};

const eng::Registration<Holder> registration("TestHolder", [](eng::TypeBuilder<Holder>& t) {
    t.field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("label", &Holder::label)
        .field("target", &Holder::target)
        .field("group", &Holder::group)
        .field("spawn", &Holder::spawn)
        .field("partner", &Holder::partner);
});

// A scene folder with one template, "Crate", and one scene file under test.
class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Crate's target names its own child Lid, so a copy of the template has a reference to
        // resolve inside itself.
        dir.write("templates/Crate.json", R"({"name": "Crate", "tag": "Usable",
            "components": [{"type": "TestHolder", "count": 2, "target": "Lid"}],
            "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    }

    // Loads the text as Level and returns the error, or an empty string when the load succeeds. No
    // expected message is empty, so a scene that wrongly loads fails the checks. An exception of
    // another type is not caught and fails the test.
    std::string loadError(const std::string& sceneText)
    {
        dir.write("Level.json", sceneText);
        testing_support::TestEngine t(dir.path());
        try {
            t.engine().loadSceneNow("Level");
        } catch (const eng::SceneError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TempDir dir;
};

struct BadScene {
    const char* what;
    const char* scene;
    const char* message; // the error after the file name
};

TEST_F(SceneDataTest, FaultsNameTheFileTheObjectAndTheProblem)
{
    // Nested objects are named by path, so B under A is 'A/B'. The entry whose template is missing
    // has no name, and its fault is reported at '(top level)'. For the layer, 32 is the first
    // value past the range.
    const std::vector<BadScene> cases = {
        {"malformed", R"({"objects": [)", "malformed JSON"},
        {"no objects", R"({"things": []})", "unknown key \"things\" at the top level"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "colour": 1}]}]})",
         "object 'A': TestHolder has no field 'colour'"},
        {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": "two"}]}]})",
         "object 'A': TestHolder.count (int): expected a whole number, found \"two\""},
        {"fraction for int", R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "count": 1.5}]}]})",
         "object 'A': TestHolder.count (int): expected a whole number, found 1.5"},
        {"missing object",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestHolder", "target": "Nowhere"}]}]}]})",
         "object 'A/B': TestHolder.target refers to 'Nowhere', which does not exist"},
        {"missing in array",
         R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "group": ["A", "Ghost"]}]}]})",
         "object 'A': TestHolder.group refers to 'Ghost', which does not exist"},
        {"missing template field", R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "spawn": "Barrel"}]}]})",
         "object 'A': TestHolder.spawn (template): there is no template named 'Barrel'"},
        {"missing template object", R"({"objects": [{"template": "Barrel"}]})",
         "object '(top level)': there is no template named 'Barrel'"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})",
         "object 'A': \"layer\" must be a whole number from 0 to 31, found 32"},
        {"unknown key", R"({"objects": [{"name": "A", "colour": "red"}]})", "object 'A': unknown key \"colour\""},
        {"component of wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "partner": "B"}]}, {"name": "B"}]})",
         "object 'A': TestHolder.partner: 'B' has no component of the referenced type"},
    };
    for (const auto& c : cases) {
        const std::string error = loadError(c.scene);
        EXPECT_NE(error.find((dir.path() / "Level.json").string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(SceneDataTest, ReferencesResolveAfterTheTreeAndTemplatesMergeOverrides)
{
    // A refers to objects listed after it, so paths can be resolved only once the whole tree
    // stands. Box overrides parts of Crate: its TestHolder and Lid entries match ones in the
    // template and are merged into them.
    dir.write("Level.json", R"({"objects": [
        {"name": "A", "components": [{"type": "TestHolder", "target": "Later/Child", "group": ["Later", "A"],
                                      "partner": "Box", "spawn": "Crate", "speed": 2}]},
        {"name": "Later", "children": [{"name": "Child"}]},
        {"name": "Box", "template": "Crate", "position": [5, 0, 0],
         "components": [{"type": "TestHolder", "count": 7}],
         "children": [{"name": "Lid", "tag": "Head"}]}]})");
    testing_support::TestEngine t(dir.path());
    t.engine().loadSceneNow("Level");
    auto* a = t.object("A").getComponent<Holder>();
    EXPECT_EQ(a->target.get(), &t.object("Later/Child"));
    EXPECT_EQ(a->group, (std::vector<eng::ObjectRef>{t.object("Later"), t.object("A")}));
    EXPECT_FLOAT_EQ(a->speed, 2.0f);

    // One component carries count 7 from the scene and the Lid target from the template, which
    // shows that the two entries became one.
    auto* box = t.object("Box").getComponent<Holder>();
    EXPECT_EQ(a->partner.get(), box);
    EXPECT_EQ(box->count, 7) << "the override wins";
    EXPECT_EQ(box->target.get(), &t.object("Box/Lid")) << "template references resolve within the copy";
    EXPECT_EQ(t.object("Box/Lid").tag(), "Head");
    EXPECT_EQ(t.object("Box").tag(), "Usable");
    EXPECT_EQ(t.object("Box").transform().position(), eng::Vec3(5, 0, 0));
}

TEST_F(SceneDataTest, RuntimeCopiesAreNamedCloneAndKeepTheirOwnReferences)
{
    testing_support::TestEngine t(dir.path());
    t.load({{"objects", nlohmann::json::array()}});
    eng::GameObject* first = t.scene().instantiate("Crate", {1, 0, 0}, eng::Quat(1, 0, 0, 0));
    eng::GameObject* second = t.scene().instantiate("Crate", {2, 0, 0}, eng::Quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Crate(Clone)");
    EXPECT_EQ(first->getComponent<Holder>()->target.get(), first->child("Lid"));
    // Compared with the second copy's own Lid: a reference shared between copies would point into
    // the first.
    EXPECT_EQ(second->getComponent<Holder>()->target.get(), second->child("Lid"));

    eng::LogCapture log;
    // An unknown template at run time gives null and one log line, not an exception.
    EXPECT_EQ(t.scene().instantiate("Barrel", {}, eng::Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneDataTest, SceneNamesCannotLeaveTheFolder)
{
    testing_support::TestEngine t(dir.path());
    // Refuses a name that climbs out with .. as well as one that steps into a subfolder, though
    // templates/Crate.json exists.
    EXPECT_THROW(t.engine().loadSceneNow("../Level"), eng::SceneError);
    EXPECT_THROW(t.engine().loadSceneNow("templates/Crate"), eng::SceneError);
}

TEST_F(SceneDataTest, RuntimeLoadOfAFaultySceneKeepsTheCurrentOne)
{
    dir.write("Good.json", R"({"objects": [{"name": "Keep"}]})");
    dir.write("Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    testing_support::TestEngine t(dir.path());
    t.engine().loadSceneNow("Good");
    eng::LogCapture log;
    // Unlike loadSceneNow, this does not throw on a faulty file. By the end of the next frame the
    // error is logged and Good is still active.
    t.engine().loadScene("Bad");
    t.frames(1);
    EXPECT_EQ(t.engine().activeSceneName(), "Good");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("unknown component type 'Nope'"), std::string::npos);
}

} // namespace
