/*
 * Checks how TextTyping adds a line to a text widget character by character, in game time or in
 * unscaled time. Buttons bound to StartTyping stand in for the briefing's data; a tap starts a
 * line and the test then runs time in parts of a step. The typist keeps its character count from
 * one line to the next, and several expected texts follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

// Seconds per character. Waits of a half step beyond a whole number keep the checks away from the
// moment a character appears.
constexpr float kSpeed = 0.1f;

// A text widget with its typist, and one button per line to type, as a
// briefing's level data binds them; the buttons are tapped where they are drawn.
class TextTypingTest : public ::testing::Test {
protected:
    void open(const std::string& before, const std::vector<std::string>& lines, bool unscaled = false)
    {
        nlohmann::json children = nlohmann::json::array();
        children.push_back({{"name", "Typed"},
                            {"components",
                             {ui_test::rect({0, 0}, {400, 40}),
                              {{"type", "Text"}, {"text", before}},
                              {{"type", "TextTyping"},
                               {"text", "Canvas/Typed"},
                               {"textSpeed", kSpeed},
                               {"unscaledTime", unscaled}}}}});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            nlohmann::json binding = {{"target", "Canvas/Typed"}, {"method", "StartTyping"}, {"arg", lines[i]}};
            // Rows 60 apart with buttons 50 high leave a gap of 10, so a tap meets just its own
            // button.
            const float y = 100.0f + 60.0f * static_cast<float>(i);
            children.push_back({{"name", "Type" + std::to_string(i)},
                                {"components", {ui_test::rect({0, y}, {200, 50}), {{"type", "Button"}, {"onClick", {binding}}}}}});
        }
        ui.loadCanvas(children);
        t.frames(1);
    }

    void tap(std::size_t line) { ui.tap("Canvas/Type" + std::to_string(line)); }
    std::string shown() { return t.object("Canvas/Typed").getComponent<eng::Text>()->text; }

    ui_test::UiFixture ui;
    // Refers into ui, so it must be declared after it: members are initialised in order of
    // declaration.
    testing_support::TestEngine& t = ui.t;
};

struct Typing {
    const char* what;
    std::string before;
    std::vector<std::string> lines; // each typed to its end before the next
    std::string after;
};

TEST_F(TextTypingTest, TypesAfterWhatIsShownAndGoesOnAtTheKeptCount)
{
    // In the second case "ab" leaves the count at 2, so "cde" starts at its third character and
    // adds "e". In the third the count is 3, already past the end of "xy".
    const Typing cases[] = {
        {"typing does not clear the widget", "a", {"xy"}, "axy"},
        {"a second text types only past the first one's length", "", {"ab", "cde"}, "abe"},
        {"a text no longer than the count types nothing", "", {"abc", "xy"}, "abc"},
        {"a letter of several bytes is one character", "", {"h\u00e9!"}, "h\u00e9!"},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.before, c.lines);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            tap(i);
            // Two steps more than the line needs. size() counts bytes, so the accented letter
            // merely lengthens the wait.
            t.runFor(kSpeed * static_cast<float>(c.lines[i].size() + 2));
        }
        EXPECT_EQ(shown(), c.after);
    }
}

TEST_F(TextTypingTest, OneCharacterPerStepOfGameTime)
{
    open("", {"abc"});
    tap(0);
    t.runFor(kSpeed * 0.5f);
    EXPECT_EQ(shown(), "");
    t.runFor(kSpeed);
    EXPECT_EQ(shown(), "a");
    t.engine().setTimeScale(0.0f);
    t.runFor(kSpeed * 5.0f);
    EXPECT_EQ(shown(), "a");
    t.engine().setTimeScale(1.0f);
    // Half a step was left over before the freeze; this step makes 2.5 in all, so two characters
    // are out.
    t.runFor(kSpeed);
    EXPECT_EQ(shown(), "ab");
}

TEST_F(TextTypingTest, InUnscaledTimeItTypesOnWhileTheGameStandsStill)
{
    open("", {"abc"}, true);
    t.engine().setTimeScale(0.0f);
    tap(0);
    t.runFor(kSpeed * 2.5f);
    EXPECT_EQ(shown(), "ab");
    t.runFor(kSpeed * 2.0f);
    EXPECT_EQ(shown(), "abc");
}

TEST_F(TextTypingTest, ASecondTextStopsTheOneBeingTyped)
{
    open("", {"abcd", "WXYZ"});
    tap(0);
    t.runFor(kSpeed * 2.5f);
    ASSERT_EQ(shown(), "ab");
    tap(1);
    // Eight steps would be enough for the old line to add its "cd" as well. The new line goes on
    // from count 2 and adds "YZ".
    t.runFor(kSpeed * 8.0f);
    EXPECT_EQ(shown(), "abYZ") << "the old text's chain must not go on typing beside the new one";
}

} // namespace
