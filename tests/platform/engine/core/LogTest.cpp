/*
 * Logs awkward texts and checks that each becomes a single line, with control characters escaped
 * and UTF-8 bytes left as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Log.h"

namespace {

TEST(Log, EverySinkGetsOneLineWithControlCharactersEscaped)
{
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"plain, with a letter beyond ASCII", "opened https://example.com/\xc3\xa4", "opened https://example.com/\xc3\xa4"},
        {"a newline forging an entry", "object 'A\nerror\tforged'", "object 'A\\nerror\\tforged'"},
        {"a carriage return", "x\ry", "x\\ry"},
        {"a terminal escape", "\x1b[2J", "\\x1b[2J"},
        {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    };
    for (const auto& c : cases) {
        // Both captures are alive during the one warning and made afresh for each case, so each
        // must hold exactly that line.
        eng::LogCapture first;
        eng::LogCapture second;
        eng::Log::warning(c.text);
        ASSERT_EQ(first.lines().size(), 1u) << c.what;
        EXPECT_EQ(first.lines()[0].text, c.line) << c.what;
        EXPECT_EQ(second.lines(), first.lines()) << c.what;
    }
}

} // namespace
