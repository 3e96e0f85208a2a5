/*
 * Checks a scenario script and turns it into a list of commands before any of it is run. parse
 * splits the text into lines and words, command checks the words of one line and fills a
 * ScriptCommand, and framesOf tells how far that command moves the running total of frames. The
 * first fault ends the parse with a message that names its line, and no commands are returned with
 * it. The helpers on top return an empty optional or a problem text, to which command adds the
 * usage from kUsage.
 */
#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/LineWords.h"
#include "app/UserFile.h"
#include "platform/engine/input/InputMap.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/backend/sdl/SdlInput.h"

namespace app {

namespace {

using Op = ScriptCommand::Op;

#if defined(__cpp_lib_to_chars)
// The whole word must be the number: "1.5s" stops at the s and is refused. An empty word fails
// through `ec`.
bool parseDouble(const std::string& word, double& v)
{
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && end == word.data() + word.size();
}
#else
// The web build's standard library reads only whole numbers with from_chars;
// strtod, held to what from_chars takes (no sign '+', blanks or hex), reads the same.
bool parseDouble(const std::string& word, double& v)
{
    if (word.empty() || word.find_first_of("+xX \t") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    v = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}
#endif

// Nine digits: a list of the dump holds far fewer than a billion entries.
constexpr std::size_t kIndexDigits = 9;

// parseDouble accepts "inf" and "nan", since both ways of reading know these words; the second
// test refuses them.
std::optional<double> number(const std::string& word)
{
    double v = 0;
    if (!parseDouble(word, v) || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Zero is a valid count. A negative number parses well and is refused by its sign, and a number
// too large for a long by `ec`.
std::optional<long> count(const std::string& word)
{
    long v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < 0) {
        return std::nullopt;
    }
    return v;
}

// The optional tells whether the word was valid, the bool inside it which one it was. For "up" it
// holds false, so `!d` at the callers means a bad word and `*d` the state.
std::optional<bool> downOrUp(const std::string& word)
{
    if (word == "down" || word == "up") {
        return word == "down";
    }
    return std::nullopt;
}

bool isComparison(const std::string& op)
{
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// What is wrong with a JSON pointer, or nothing. An index no list of the
// dump can have is refused here, not when the dump is searched for it.
std::string pointerProblem(const std::string& text)
{
    try {
        // Walks from the last token to the first. The constructor throws for text that is no
        // pointer, such as one that does not begin with a slash, and the catch turns that into a
        // message. An empty text points at the whole document and passes.
        for (nlohmann::json::json_pointer pointer(text); !pointer.empty(); pointer.pop_back()) {
            const std::string& token = pointer.back();
            // Only tokens made of digits alone are measured: 123456789 passes, 1234567890 does
            // not, and a long name with letters in it is fine.
            const bool digits = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
            if (digits && token.size() > kIndexDigits) {
                return fmt::format("the index {} of \"{}\" is beyond any list", token, text);
            }
        }
        return {};
    } catch (const nlohmann::json::exception&) {
        return fmt::format("\"{}\" is not a JSON pointer", text);
    }
}

// A value nested deeper than scene data may be would exhaust the stack when
// a failed expect prints it.
std::string valueProblem(const std::string& text)
{
    if (eng::jsonNestsDeeperThan(text, ScriptParser::kMaxValueDepth)) {
        return fmt::format("the value nests deeper than {} levels", ScriptParser::kMaxValueDepth);
    }
    return {};
}

// How many words follow each command, and what they are.
const std::map<std::string, std::pair<Op, const char*>, std::less<>> kUsage = {
    {"wait", {Op::Wait, "wait SECONDS"}},
    {"frames", {Op::Frames, "frames COUNT"}},
    {"click", {Op::Click, "click NAME"}},
    {"press", {Op::Press, "press NAME"}},
    {"release", {Op::Release, "release NAME"}},
    {"key", {Op::Key, "key KEY down|up"}},
    {"mouse", {Op::Mouse, "mouse left|right down|up"}},
    {"axis", {Op::Axis, "axis NAME VALUE"}},
    {"look", {Op::Look, "look YAW PITCH"}},
    {"aim", {Op::Aim, "aim PATH, or aim target N [head]"}},
    {"state", {Op::State, "state"}},
    {"expect", {Op::Expect, "expect POINTER OP VALUE"}},
    {"screenshot", {Op::Screenshot, "screenshot FILE"}},
};

// A faulty script runs nothing: no command comes with its error.
ScriptParser::Result failed(std::string error) { return {{}, std::move(error)}; }

} // namespace

// Needs at least one word. On a fault it returns nothing and puts the reason in `why`, which is
// left alone on success. ScriptCommand::line is for the caller to set.
std::optional<ScriptCommand> ScriptParser::command(const std::vector<std::string>& words, std::string& why)
{
    const auto usage = kUsage.find(words[0]);
    if (usage == kUsage.end()) {
        why = fmt::format("unknown command \"{}\"", words[0]);
        return std::nullopt;
    }
    ScriptCommand c;
    c.op = usage->second.first;
    // The command word itself is not counted. Each case tests `args` before it reads words[1] and
    // beyond, as those words may not be there.
    const std::size_t args = words.size() - 1;
    // Sets `why` and returns nullopt, so a case can refuse and leave in one statement. The usage
    // is part of the message either way; an empty reason leaves just that, as in "expected: look
    // YAW PITCH".
    auto wrong = [&](std::string reason) {
        why = reason.empty() ? fmt::format("expected: {}", usage->second.second)
                             : fmt::format("{} (expected: {})", reason, usage->second.second);
        return std::nullopt;
    };
    switch (c.op) {
    case Op::Wait: {
        const auto s = args == 1 ? number(words[1]) : std::nullopt;
        if (!s || *s < 0) {
            return wrong("");
        }
        // Has to come before the rounding below: a finite number like 1e300 gives a frame count
        // that no long can hold.
        if (*s > kMaxFrames * kFrame) {
            return wrong(fmt::format("a wait of {} seconds is longer than any run lasts", words[1]));
        }
        c.first = *s;
        // Rounds to the nearest whole frame, so a wait shorter than half a frame becomes zero
        // frames.
        c.count = std::lround(*s / kFrame);
        break;
    }
    case Op::Frames: {
        const auto n = args == 1 ? count(words[1]) : std::nullopt;
        if (!n) {
            return wrong("");
        }
        if (*n > kMaxFrames) {
            return wrong(fmt::format("{} frames are more than any run lasts", words[1]));
        }
        c.count = *n;
        break;
    }
    case Op::Click:
    case Op::Press:
    case Op::Release:
    case Op::Screenshot:
        // A pair of quotes with nothing between them is a word too, but an empty one, and names
        // nothing.
        if (args != 1 || words[1].empty()) {
            return wrong("");
        }
        c.name = words[1];
        break;
    case Op::Key: {
        const auto d = args == 2 ? downOrUp(words[2]) : std::nullopt;
        if (!d) {
            return wrong("");
        }
        // Asked while parsing, so a misspelled key stops the script before its first command runs.
        if (!eng::SdlInput::isKeyName(words[1])) {
            return wrong(fmt::format("no key is called \"{}\"", words[1]));
        }
        c.name = words[1];
        c.down = *d;
        break;
    }
    case Op::Mouse: {
        const auto d = args == 2 ? downOrUp(words[2]) : std::nullopt;
        // Scripts know two buttons, fewer than a recording, which also takes "middle" and "wheel".
        if (!d || (words[1] != "left" && words[1] != "right")) {
            return wrong("");
        }
        c.name = words[1];
        c.down = *d;
        break;
    }
    case Op::Axis: {
        const auto v = args == 2 ? number(words[2]) : std::nullopt;
        if (!v || words[1].empty()) {
            return wrong("");
        }
        // find can come back with null, so `a` is tested before its kind. An action that is
        // declared but is not an axis is refused with the same message.
        if (const eng::InputAction* a = eng::InputMap::registered().find(words[1]); !a || a->kind != eng::InputKind::Axis) {
            return wrong(fmt::format("the input map declares no axis \"{}\"", words[1]));
        }
        c.name = words[1];
        c.first = *v;
        break;
    }
    case Op::Look: {
        const auto yaw = args == 2 ? number(words[1]) : std::nullopt;
        const auto pitch = args == 2 ? number(words[2]) : std::nullopt;
        if (!yaw || !pitch) {
            return wrong("");
        }
        c.first = *yaw;
        c.second = *pitch;
        break;
    }
    case Op::Aim:
    case Op::AimTarget:
        // "target" alone is a target command cut short, not an object's path.
        if (args >= 1 && words[1] == "target") {
            if (args == 1) {
                return wrong("");
            }
            // words[2] exists here, as a lone "target" was refused just above. "aim target 2 head"
            // has three arguments and gives count 2 with head set; "aim target 2" has two and
            // leaves head false.
            const auto n = count(words[2]);
            if (!n || args > 3 || (args == 3 && words[3] != "head")) {
                return wrong("");
            }
            // kUsage knows only Aim, so this is where the command becomes an AimTarget.
            c.op = Op::AimTarget;
            c.count = *n;
            c.head = args == 3;
        } else if (args == 1 && !words[1].empty()) {
            // A path with blanks in it has to be quoted; bare, it would split into several
            // arguments and be refused.
            c.name = words[1];
        } else {
            return wrong("");
        }
        break;
    case Op::State:
        if (args != 0) {
            return wrong("");
        }
        break;
    case Op::Expect:
        // The value must be a single word, so one with blanks needs quotes, which splitLineWords
        // takes off again.
        if (args != 3 || !isComparison(words[2])) {
            return wrong("");
        }
        if (std::string problem = pointerProblem(words[1]); !problem.empty()) {
            return wrong(problem);
        }
        if (std::string problem = valueProblem(words[3]); !problem.empty()) {
            return wrong(problem);
        }
        c.name = words[1];
        c.compare = words[2];
        c.value = words[3];
        break;
    }
    return c;
}

// How many frames a command adds to the length of the run. A click counts as much as a press and a
// release together; commands under default, such as key, look or expect, add none. A new command
// that lets frames pass needs a case here, or the limit in parse will not see it.
long ScriptParser::framesOf(const ScriptCommand& c)
{
    switch (c.op) {
    case Op::Wait:
    case Op::Frames:
        return c.count;
    case Op::Click:
        return 2;
    case Op::Press:
    case Op::Release:
        return 1;
    default:
        return 0;
    }
}

ScriptParser::Result ScriptParser::parse(const std::string& text)
{
    Result result;
    long frames = 0;
    std::istringstream lines(text);
    std::string line;
    // Blank lines and comments count too, so the number in a message is the one an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto words = splitLineWords(line);
        if (!words) {
            return failed(fmt::format("line {}: a quote is not closed", number));
        }
        // command reads words[0], so a line without words must not reach it.
        if (words->empty()) {
            continue;
        }
        std::string why;
        auto c = command(*words, why);
        if (!c) {
            return failed(fmt::format("line {}: {}", number, why));
        }
        c->line = number;
        // Wait and frames are each limited by command, and the total is tested after every line,
        // so this sum stays far from overflowing and the message names the line that went past the
        // limit.
        frames += framesOf(*c);
        if (frames > kMaxFrames) {
            return failed(fmt::format("line {}: the script would run past {} frames (a day of play), which no run "
                                      "reaches",
                                      number, kMaxFrames));
        }
        result.commands.push_back(std::move(*c));
    }
    return result;
}

ScriptParser::Result ScriptParser::parseFile(const std::string& path)
{
    const UserFileRead file = readUserFile(path, kMaxBytes);
    if (!file.bytes) {
        return {{}, fmt::format("line 0: cannot read the script {}: {}", path, file.problem)};
    }
    return parse(*file.bytes);
}

} // namespace app
