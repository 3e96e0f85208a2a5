/*
 * Gives the scene loader data past the bounds of SceneDataLimits and checks how each refusal is
 * reported. Such data comes in by three ways: a Level.json and templates written to a temporary
 * folder and loaded by name, documents built in memory, and template copies made while a scene
 * runs. Both kinds of load must throw eng::SceneError, while a runtime copy gives null and logs
 * one line. A last test replays a folder of recorded inputs, where loading and throwing SceneError
 * are equally good.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/scene/SceneDataLimits.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using eng::SceneDataLimits;

std::string repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The text is pasted in unparsed, so a case can hold what a json value could not, such as the
// number 1e999.
std::string sceneOf(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

std::string objectWith(const std::string& component)
{
    return sceneOf(R"({"name": "A", "components": [)" + component + "]}");
}

// `count` plain children under one object.
std::string treeOf(const std::string& name, std::size_t count)
{
    std::string children;
    for (std::size_t i = 0; i < count; ++i) {
        // The comma goes before each child but the first, and doubled braces print as single ones:
        // a count of 2 gives {"name": "C0"},{"name": "C1"}. With its root the tree has count + 1
        // objects.
        children += fmt::format(R"({}{{"name": "C{}"}})", i ? "," : "", i);
    }
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

// A scene folder whose one scene is under test, loaded as the game loads it:
// scene data beyond the bounds is a scene error, never a crash.
class HostileSceneDataTest : public ::testing::Test {
protected:
    // Gives the SceneError's message, or an empty string if the scene loads. The callers' searches
    // find nothing in an empty string, so a scene that wrongly loads fails its case. Any other
    // exception passes through and fails the test.
    std::string loadError(const std::string& sceneText)
    {
        dir.write("Level.json", sceneText);
        try {
            testing_support::TestEngine t(dir.path());
            t.engine().loadSceneNow("Level");
        } catch (const eng::SceneError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TempDir dir;
};

struct HostileCase {
    const char* what;
    std::string scene;
    std::string says;
    const char* file = "Level.json"; // the file the error names
};

TEST_F(HostileSceneDataTest, DataBeyondTheBoundsIsASceneErrorWithAShortMessage)
{
    // The root and C0 to C998 make 1000 objects, so C999 is the first one refused. The whole tree
    // of 5001 stays under the scene's 20000, so the bound for one copy is what stops it.
    dir.write("templates/Big.json", treeOf("Big", 5000));
    // Some values sit just where one bound ends and another holds: 3.4e38 still fits a float, so
    // the size bound must refuse it, and 18446744073709551615 fits 64 bits only without a sign.
    // The 20000 objects "A" are allowed; "Last" is one too many.
    const std::vector<HostileCase> cases = {
        {"a number beyond a double", sceneOf(R"({"name": "A", "position": [1e999, 0, 0]})"), "number overflow"},
        {"a collider the size of a float",
         objectWith(R"({"type": "BoxCollider", "size": [3.4e38, 3.4e38, 3.4e38]})"),
         "object 'A': BoxCollider.size[0] is 3.4e+38; a size or position may be at most 1000000 either way"},
        {"a position far out", sceneOf(R"({"name": "A", "children": [{"name": "B", "position": [0, -2e6, 0]}]})"),
         "object 'A/B': position[1] is -2000000"},
        {"a float field beyond a float", objectWith(R"({"type": "AudioSource", "volume": 1e300})"),
         "AudioSource.volume is 1e+300, beyond the range of a float"},
        {"a whole number beyond 64 bits", objectWith(R"({"type": "Text", "fontSize": 18446744073709551615})"),
         "Text.fontSize is 18446744073709551615, which does not fit a 64-bit whole number"},
        {"deep nesting", objectWith(R"({"type": "Text", "text": )" + repeat("[", 100000) + repeat("]", 100000) + "}"),
         "nests deeper than 100 levels"},
        {"a long text", objectWith(R"({"type": "Text", "text": ")" + std::string(700000, 'x') + R"("})"),
         "object 'A': Text.text is a text of 700000 bytes; a text may hold at most 4096"},
        {"a long name", sceneOf(R"({"name": ")" + std::string(5000, 'n') + R"("})"), "a text may hold at most 4096"},
        {"a template copy too large", sceneOf(R"({"template": "Big"})"),
         "object 'Big/C999': a copy of template 'Big' would make more than 1000 objects", "templates/Big.json"},
        {"too many objects", sceneOf(repeat(R"({"name": "A"},)", 20000) + R"({"name": "Last"})"),
         "the scene would hold more than 20000 objects"},
        {"a long value quoted", sceneOf(R"({"name": "A", "layer": [)" + repeat("7, ", 10000) + "7]}"),
         "\"layer\" must be a whole number from 0 to 31, found [7, 7, 7"},
    };
    for (const auto& c : cases) {
        const std::string error = loadError(c.scene);
        EXPECT_NE(error.find((dir.path() / c.file).string() + ": "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // Inputs run to 700000 bytes, so a message that quoted its value whole would break this
        // limit.
        EXPECT_LT(error.size(), 400u) << c.what << ": " << error;
    }
}

TEST_F(HostileSceneDataTest, DocumentsMadeInMemoryKeepTheSameBounds)
{
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        // Moved, not copied: copying a json value recurses through its levels, and 100000 of them
        // could overflow the stack.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    auto withA = [](const char* key, nlohmann::json value) {
        nlohmann::json document = nlohmann::json::parse(R"({"objects": [{"name": "A"}]})");
        document["objects"][0][key] = std::move(value);
        return document;
    };
    struct Case {
        const char* what;
        nlohmann::json document;
        const char* says;
    };
    // JSON text has no way to write NaN or infinity, so only a document made in memory can bring
    // them to the loader.
    const Case cases[] = {
        {"not a number", withA("position", {0.0, std::nan(""), 0.0}), "object 'A': position[1] is not a finite number"},
        {"infinite", withA("scale", INFINITY), "object 'A': scale is not a finite number"},
        {"deep nesting", withA("children", std::move(deep)), "nests deeper than 100 levels"},
    };
    for (const auto& c : cases) {
        testing_support::TestEngine t(dir.path());
        try {
            t.load(c.document);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const eng::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(HostileSceneDataTest, ARuntimeCopyIntoAFullSceneIsRefusedWithAnErrorLine)
{
    // With its root, one copy is exactly as large as a copy may be, so it must still be accepted.
    dir.write("templates/Heap.json", treeOf("Heap", SceneDataLimits::kMaxObjectsPerCopy - 1));
    testing_support::TestEngine t(dir.path());
    t.load({{"objects", nlohmann::json::array()}});
    eng::LogCapture log;
    int made = 0;
    // Ends only when a copy is refused. The scene starts empty, so 20000 / 1000 = 20 copies fit
    // and the 21st gives null.
    while (t.scene().instantiate("Heap", {}, eng::Quat(1, 0, 0, 0))) {
        ++made;
    }
    EXPECT_EQ(made, static_cast<int>(SceneDataLimits::kMaxObjectsPerScene / SceneDataLimits::kMaxObjectsPerCopy));
    EXPECT_LE(t.scene().objectCount(), SceneDataLimits::kMaxObjectsPerScene);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Heap.json: object 'Heap': the scene would hold more than 20000 objects"),
              std::string::npos)
        << log.lines()[0].text;

    // What is freed makes room again.
    t.scene().destroy(*t.scene().roots().front());
    // The freed copy leaves room for exactly one more, which is asked for only after a frame has
    // run.
    t.frames(1);
    EXPECT_NE(t.scene().instantiate("Heap", {}, eng::Quat(1, 0, 0, 0)), nullptr);
}

// The inputs that made the loader crash, hang or run out of memory before
// it kept the bounds; the fuzzer's finds are added to that folder.
TEST(SceneLoaderRegressions, EveryRecordedInputLoadsOrIsASceneError)
{
    const std::filesystem::path folder = std::filesystem::path(SNIPER_SOURCE_DIR) / "fuzz" / "regressions";
    // One engine takes all the inputs, so each loads over whatever the one before left behind, in
    // the folder's unspecified order.
    testing_support::TestEngine t(std::filesystem::path(SNIPER_SOURCE_DIR) / "scenes", 1234, true);
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++inputs;
        try {
            t.load(eng::parseJsonText(text, entry.path().string()));
            // Running a few frames also tries the scenes that do load, beyond the loading itself.
            t.frames(4);
        } catch (const eng::SceneError&) {
        }
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(inputs, 0);
}

} // namespace
