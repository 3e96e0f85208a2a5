#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/ScriptParser.h"
#include "tests/support/TempDir.h"

namespace {

using app::ScriptCommand;
using app::ScriptParser;
using Op = ScriptCommand::Op;

TEST(ScriptParserTest, ReadsEveryCommandWithQuotesCommentsAndBlankLines)
{
    const auto result = ScriptParser::parse("# a mission\n"
                                            "\n"
                                            "wait 1.5   # seconds\n"
                                            "frames 3\n"
                                            "click \"Canvas/Play Button\"\n"
                                            "press Fire\n"
                                            "release Fire\n"
                                            "key Space down\n"
                                            "key \"Left Shift\" up\n"
                                            "mouse right down\n"
                                            "axis \"Mouse X\" -0.25\n"
                                            "look 90 -10\n"
                                            "aim Missions/Mission8/LION/Head\n"
                                            "aim target 2 head\n"
                                            "aim target 0\n"
                                            "state\n"
                                            "expect /mission/result == \"completed\"\n"
                                            "expect /screens == [\"Pause\",\"Map#2\"]\n"
                                            "screenshot /tmp/a.png\n");
    ASSERT_EQ(result.error, "");
    const auto& c = result.commands;
    // The indexes below reach 16, so a shorter list has to end the test here instead of being read
    // past its end.
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[0].op, Op::Wait);
    // 1.5, like the -0.25 and -10 further down, has an exact binary form, so plain equality needs
    // no tolerance.
    EXPECT_EQ(c[0].first, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].name, "Canvas/Play Button");
    EXPECT_EQ(c[3].op, Op::Press);
    EXPECT_EQ(c[4].op, Op::Release);
    EXPECT_TRUE(c[5].down);
    EXPECT_EQ(c[6].name, "Left Shift");
    EXPECT_FALSE(c[6].down);
    EXPECT_EQ(c[7].name, "right");
    EXPECT_EQ(c[8].name, "Mouse X");
    EXPECT_EQ(c[8].first, -0.25);
    EXPECT_EQ(c[9].second, -10.0);
    EXPECT_EQ(c[10].op, Op::Aim);
    // The word `target` picks an operation of its own: the number lands in `count`, and a trailing
    // `head` sets the flag that command 12, written without it, leaves false.
    EXPECT_EQ(c[11].op, Op::AimTarget);
    EXPECT_EQ(c[11].count, 2);
    EXPECT_TRUE(c[11].head);
    EXPECT_FALSE(c[12].head);
    EXPECT_EQ(c[13].op, Op::State);
    EXPECT_EQ(c[14].name, "/mission/result");
    EXPECT_EQ(c[14].compare, "==");
    EXPECT_EQ(c[14].value, "completed");
    // Quotes around a whole word come off, as for completed above, while those inside a JSON array
    // stay because they belong to the value. The # in Map#2 stands between quotes and so starts no
    // comment.
    EXPECT_EQ(c[15].value, "[\"Pause\",\"Map#2\"]");
    EXPECT_EQ(c[16].name, "/tmp/a.png");
    EXPECT_EQ(c[16].line, 19);
}

// `expect /a == [[...]]`, the value nested `depth` levels deep.
std::string nestedExpect(std::size_t depth)
{
    // A depth of 2 gives `expect /a == [[]]`. The table below asks for 101, one level past the 100
    // that the error message names.
    std::string line = "expect /a == ";
    line.append(depth, '[');
    line.append(depth, ']');
    return line;
}

TEST(ScriptParserTest, AFaultyLineIsNamedWithItsNumberAndReason)
{
    struct Case {
        std::string line;
        const char* says;
    };
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"wait", "expected: wait SECONDS"},
        {"wait -1", "expected: wait SECONDS"},
        {"wait soon", "expected: wait SECONDS"},
        {"wait nan", "expected: wait SECONDS"},
        {"frames 2.5", "expected: frames COUNT"},
        {"frames -3", "expected: frames COUNT"},
        {"click", "expected: click NAME"},
        {"click a b", "expected: click NAME"},
        {"key Space", "expected: key KEY down|up"},
        {"key Space pressed", "expected: key KEY down|up"},
        {"key Spacebar down", "no key is called \"Spacebar\""},
        {"mouse middle down", "expected: mouse left|right down|up"},
        {"axis Horizontal", "expected: axis NAME VALUE"},
        {"axis Horizontal full", "expected: axis NAME VALUE"},
        {"axis \"Mouse Z\" 1", "the input map declares no axis \"Mouse Z\""},
        {"axis Jump 1", "the input map declares no axis \"Jump\""},
        {"look 10", "expected: look YAW PITCH"},
        {"aim", "expected: aim PATH"},
        {"aim target", "expected: aim PATH"},
        {"aim target x", "expected: aim PATH"},
        {"aim target 1 body", "expected: aim PATH"},
        {"state now", "expected: state"},
        {"expect /a = 1", "expected: expect POINTER OP VALUE"},
        {"expect /a ==", "expected: expect POINTER OP VALUE"},
        {"expect a == 1", "\"a\" is not a JSON pointer"},
        {"click \"Play", "a quote is not closed"},
        {"expect /targets/99999999999999999999 == 1", "the index 99999999999999999999 of"},
        {nestedExpect(101), "the value nests deeper than 100 levels"},
        // Beyond what a run reaches: lround would overflow, or the run would never end.
        {"wait 1e18", "a wait of 1e18 seconds is longer than any run lasts"},
        {"frames 5184001", "5184001 frames are more than any run lasts"},
        {"wait 86400.1", "longer than any run lasts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = ScriptParser::parse("frames 1\n# fine so far\n" + c.line + "\nstate\n");
        EXPECT_TRUE(result.error.starts_with("line 3: ")) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
}

// The frames of every line add up: each line may be within a day and the script not.
TEST(ScriptParserTest, AScriptThatRunsPastADayIsRefusedAtTheLineThatPassesIt)
{
    // Half a day twice: 43200 seconds at 60 frames each are 2592000 frames, and as many again make
    // exactly 5184000, which still passes.
    EXPECT_TRUE(ScriptParser::parse("wait 43200\nframes 2592000\n").error.empty());
    const auto result = ScriptParser::parse("wait 43200\nframes 2592000\nclick Play\n");
    EXPECT_TRUE(result.error.starts_with("line 3: the script would run past 5184000 frames")) << result.error;
}

// Nothing but a regular file of a sane size is read: a device or a pipe
// would never end (or never begin), and a folder would run as an empty script.
TEST(ScriptParserTest, WhatIsNotARegularFileOfASaneSizeIsRefusedWithWhy)
{
    testing_support::TempDir dir;
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test; the
    // refusal has to come without waiting for a writer.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    // One byte over the limit and nothing but line ends, which leaves the size as the reason for
    // the refusal.
    dir.write("huge.txt", std::string(ScriptParser::kMaxBytes + 1, '\n'));
    dir.write("fine.txt", "frames 1\n");
    ASSERT_EQ(::symlink((dir.path() / "fine.txt").c_str(), (dir.path() / "link.txt").c_str()), 0);
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"/nonexistent/script.txt", "it cannot be opened"},
        {"/dev/zero", "it is a device, not a regular file"},
        {(dir.path() / "pipe").string(), "it is a pipe, not a regular file"},
        {dir.path().string(), "it is a folder, not a regular file"},
        {(dir.path() / "huge.txt").string(), "it is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = ScriptParser::parseFile(c.path);
        EXPECT_TRUE(result.error.starts_with("line 0: cannot read the script " + c.path + ": ")) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    const auto linked = ScriptParser::parseFile((dir.path() / "link.txt").string());
    EXPECT_TRUE(linked.error.empty()) << "a link to a script is that script: " << linked.error;
    // The link leads to fine.txt with its single `frames 1`, so one command shows that the
    // target's text was read.
    EXPECT_EQ(linked.commands.size(), 1u);
}

} // namespace
