/*
 * Turns a recorded run into lines of text and back. Writing puts the header first, then one line
 * for each event, then the from and end lines. Reading splits each line into words, checks the
 * version on the first line and passes the others to readLine, which leaves frame lines to
 * eventOf; parse then adds the check of the build. The helpers throw ReplayFile::Error without a
 * position, and parseAnyBuild puts the line number in front. inputWords and eventOf mirror each
 * other, so a word added or moved in one has to change in the other too.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/LineWords.h"
#include "app/UserFile.h"
#include "platform/engine/input/InputDevices.h"

namespace app {

namespace {

using Kind = ReplayFile::Event::Kind;
using InputKind = eng::InputEvent::Kind;

// Larger than any screen; the interface is laid out in floats of this size.
constexpr long kMaxWindow = 1 << 15;

// A hexadecimal float keeps every bit, so the value read back equals the one written: 640 becomes
// 0x1.4p+9, which is 1.25 times 512.
std::string exact(float v) { return fmt::format("{:a}", v); }

// strtof stops at the first character it cannot use, so a word like "1.5x" shows up as leftover
// text at `end`. An empty word leaves nothing over and would pass as 0, hence its own test. The
// last test refuses "inf" and "nan", and also a number too large for a float, which strtof turns
// into infinity.
float floatOf(const std::string& word)
{
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) {
        throw ReplayFile::Error(fmt::format("\"{}\" is not a number", word));
    }
    return v;
}

long longOf(const std::string& word)
{
    long v = 0;
    // from_chars takes no leading blank or plus sign and reports a number too large for a long
    // through `ec`. The comparison of `end` refuses a word such as "12x", of which only the front
    // is a number.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) {
        throw ReplayFile::Error(fmt::format("\"{}\" is not a whole number", word));
    }
    return v;
}

// A whole number that must lie within [low, high]; what it is, for the message.
long boundedOf(const std::string& word, long low, long high, const char* what)
{
    const long v = longOf(word);
    if (v < low || v > high) {
        throw ReplayFile::Error(fmt::format("{} {} is not within {} to {}", what, word, low, high));
    }
    return v;
}

// Frames, ids and indices: never negative, and within an int where the game keeps them in one.
constexpr long kMaxLong = std::numeric_limits<long>::max();
// Kept as a long so that boundedOf compares the full value before a caller narrows it to an int.
constexpr long kMaxInt = std::numeric_limits<std::int32_t>::max();

// Hands back the very reference it was given, so the result lives only as long as the caller's
// word. The match is exact, case included.
const std::string& oneOf(const std::string& word, std::initializer_list<std::string_view> known, const char* what)
{
    if (std::find(known.begin(), known.end(), word) == known.end()) {
        throw ReplayFile::Error(fmt::format("there is no {} \"{}\"", what, word));
    }
    return word;
}

// Both words are checked by name, so a misspelled "down" is an error and does not pass for a
// release.
bool heldOf(const std::string& word)
{
    if (word != "down" && word != "up") {
        throw ReplayFile::Error(fmt::format("\"{}\" is neither down nor up", word));
    }
    return word == "down";
}

// The count includes the words before the values: "frame 12 key w down" is five words. It is a
// minimum, so an optional word may follow. The message uses words[0], so the line must have at
// least one word.
void need(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() < count) {
        throw ReplayFile::Error(fmt::format("\"{}\" needs more words", words[0]));
    }
}

// Gives the part of an event line after "frame N", in the word order eventOf expects. Names of
// keys and axes are quoted where needed, since they may hold a blank or begin with a `#`; a mouse
// button goes in bare, because the reader accepts only four plain words there.
std::string inputWords(const eng::InputEvent& e)
{
    // The word carries its own leading blank, so a line without it has no trailing one.
    const char* touch = e.fromTouch ? " touch" : "";
    switch (e.kind) {
    case InputKind::Key:
        return fmt::format("key {} {}", quoteWord(e.name), e.held ? "down" : "up");
    case InputKind::MouseButton:
        return fmt::format("mouse {} {} {} {}{}", e.name, e.held ? "down" : "up", exact(e.position.x),
                           exact(e.position.y), touch);
    case InputKind::PointerMove:
        return fmt::format("move {} {} {} {}{}", exact(e.position.x), exact(e.position.y), exact(e.motion.x),
                           exact(e.motion.y), touch);
    case InputKind::Finger:
        return fmt::format("finger {} {} {} {}", e.id, exact(e.position.x), exact(e.position.y),
                           e.held ? "down" : "up");
    case InputKind::PadAxis:
        return fmt::format("pad {} axis {} {}", e.id, e.index, exact(e.value));
    case InputKind::PadButton:
        return fmt::format("pad {} button {} {}", e.id, e.index, e.held ? "down" : "up");
    case InputKind::PadGone:
        return fmt::format("pad {} gone", e.id);
    case InputKind::ReleaseAll:
        return "release-all";
    case InputKind::Capture:
        return e.held ? "capture on" : "capture off";
    case InputKind::Axis:
        return fmt::format("axis {} {}", quoteWord(e.name), exact(e.value));
    }
    return {};
}

// The words after "frame N".
ReplayFile::Event eventOf(const std::vector<std::string>& w)
{
    ReplayFile::Event e;
    // w[0] is "frame", w[1] its number and w[2] the event's name, so an event's own values begin
    // at w[3] and each branch asks for three words more than it has values.
    need(w, 3);
    e.frame = boundedOf(w[1], 0, kMaxLong, "the frame");
    const std::string& what = w[2];
    // A reference into `e`: filling it fills the event. Branches that set only `in` leave e.kind
    // at its default, Input.
    eng::InputEvent& in = e.input;
    if (what == "look") {
        need(w, 5);
        e.kind = Kind::Look;
        e.yaw = floatOf(w[3]);
        e.pitch = floatOf(w[4]);
    } else if (what == "delta") {
        need(w, 4);
        e.kind = Kind::Delta;
        e.delta = floatOf(w[3]);
        // Zero is allowed: a frame may take no time at all.
        if (e.delta < 0.0f) {
            throw ReplayFile::Error(fmt::format("a frame cannot last {} seconds", w[3]));
        }
    } else if (what == "key") {
        need(w, 5);
        in.kind = InputKind::Key;
        in.name = w[3];
        in.held = heldOf(w[4]);
    } else if (what == "mouse") {
        need(w, 7);
        in.kind = InputKind::MouseButton;
        in.name = oneOf(w[3], {"left", "right", "middle", "wheel"}, "mouse button");
        in.held = heldOf(w[4]);
        in.position = eng::Vec2(floatOf(w[5]), floatOf(w[6]));
        // need asked for seven words only, as "touch" is optional; the size has to be tested
        // before w[7] is read.
        in.fromTouch = w.size() > 7 && w[7] == "touch";
    } else if (what == "move") {
        need(w, 7);
        in.kind = InputKind::PointerMove;
        in.position = eng::Vec2(floatOf(w[3]), floatOf(w[4]));
        in.motion = eng::Vec2(floatOf(w[5]), floatOf(w[6]));
        in.fromTouch = w.size() > 7 && w[7] == "touch";
    } else if (what == "finger") {
        need(w, 7);
        in.kind = InputKind::Finger;
        in.id = static_cast<int>(boundedOf(w[3], 0, kMaxInt, "the finger"));
        in.position = eng::Vec2(floatOf(w[4]), floatOf(w[5]));
        in.held = heldOf(w[6]);
    } else if (what == "pad") {
        need(w, 5);
        in.id = static_cast<int>(boundedOf(w[3], 0, kMaxInt, "the pad"));
        if (w[4] == "gone") {
            in.kind = InputKind::PadGone;
        } else {
            // "frame 5 pad 0 gone" is complete with five words, while an axis or a button also
            // brings an index and a value.
            need(w, 7);
            // Every word but "axis" counts as a button for the moment; the next test throws for
            // those that are neither, so the guess never leaves this function.
            in.kind = w[4] == "axis" ? InputKind::PadAxis : InputKind::PadButton;
            if (w[4] != "axis" && w[4] != "button") {
                throw ReplayFile::Error(fmt::format("unknown pad event \"{}\"", w[4]));
            }
            // The highest index accepted is count - 1. The limit differs between axes and buttons,
            // so the kind must be settled before the index is read.
            const long count = static_cast<long>(in.kind == InputKind::PadAxis ? eng::InputDevices::kPadAxes
                                                                                : eng::InputDevices::kPadButtons);
            in.index = static_cast<int>(boundedOf(w[5], 0, count - 1, in.kind == InputKind::PadAxis ? "the axis" : "the button"));
            if (in.kind == InputKind::PadAxis) {
                in.value = floatOf(w[6]);
            } else {
                in.held = heldOf(w[6]);
            }
        }
    } else if (what == "capture") {
        need(w, 4);
        if (w[3] != "on" && w[3] != "off") {
            throw ReplayFile::Error(fmt::format("\"{}\" is neither on nor off", w[3]));
        }
        in.kind = InputKind::Capture;
        in.held = w[3] == "on";
    } else if (what == "release-all") {
        in.kind = InputKind::ReleaseAll;
    } else if (what == "axis") {
        need(w, 5);
        in.kind = InputKind::Axis;
        in.name = w[3];
        in.value = floatOf(w[4]);
    } else {
        throw ReplayFile::Error(fmt::format("unknown event \"{}\"", what));
    }
    return e;
}

// Takes one line after the first into `replay`; the caller skips lines without words, so w[0]
// exists. The header lines may come in any order, and one given twice keeps its last value.
void readLine(ReplayFile& replay, const std::vector<std::string>& w)
{
    const std::string& key = w[0];
    // Tested before the key is looked at, so a second end line is refused as well, and so is a
    // `from` that would move past an end already checked against it.
    if (replay.end) {
        throw ReplayFile::Error("nothing may follow the end line");
    }
    if (key == "frame") {
        ReplayFile::Event e = eventOf(w);
        // Equal frames are fine and keep the order of the file. A step back is not: the player
        // walks the events with a single index and compares for equality, so with frames 5 and
        // then 3 it would wait at the 3 for good and skip all that follows.
        if (!replay.events.empty() && e.frame < replay.events.back().frame) {
            throw ReplayFile::Error("the events are not in frame order");
        }
        replay.events.push_back(std::move(e));
        return;
    }
    // Frame lines have returned by now with their own counts; each other line has at least one
    // value.
    need(w, 2);
    if (key == "build") {
        replay.build = w[1];
    } else if (key == "seed") {
        replay.seed = static_cast<std::uint32_t>(boundedOf(w[1], 0, std::numeric_limits<std::uint32_t>::max(), "the seed"));
    } else if (key == "scene") {
        replay.scene = w[1];
    } else if (key == "level") {
        replay.level = static_cast<std::int32_t>(boundedOf(w[1], kFirstMission, kLastMission, "the mission"));
    } else if (key == "ads") {
        replay.ads = oneOf(w[1], {"ready", "none", "skip", "fail"}, "ads mode");
    } else if (key == "window") {
        need(w, 3);
        // Both sizes stay longs until they have passed the limits; the casts to int below rely on
        // that.
        const long width = longOf(w[1]), height = longOf(w[2]);
        if (width <= 0 || height <= 0 || width > kMaxWindow || height > kMaxWindow) {
            throw ReplayFile::Error(fmt::format("a window of {} by {} pixels cannot be laid out", width, height));
        }
        replay.windowWidth = static_cast<int>(width);
        replay.windowHeight = static_cast<int>(height);
    } else if (key == "setting") {
        need(w, 3);
        replay.settings[w[1]] = static_cast<std::int32_t>(
            boundedOf(w[2], std::numeric_limits<std::int32_t>::min(), kMaxInt, "the setting"));
    } else if (key == "from") {
        replay.from = boundedOf(w[1], 0, kMaxLong, "the start");
    } else if (key == "end") {
        // The lower bound is `from` as read so far, or 0 when no from line came before. That is
        // why the writer puts `from` ahead of `end`.
        replay.end = boundedOf(w[1], replay.from, kMaxLong, "the end");
        // An event may bear the end's own number. With "end 600" the frames played are 0 to 599,
        // and an event at 600 is what happened after the last of them.
        if (!replay.events.empty() && replay.events.back().frame > *replay.end) {
            throw ReplayFile::Error(fmt::format("the end {} comes before the events of frame {}", *replay.end,
                                                replay.events.back().frame));
        }
    } else {
        throw ReplayFile::Error(fmt::format("unknown line \"{}\"", key));
    }
}

// The first line says what the file is; nothing else is read from another version.
void checkVersion(const std::vector<std::string>& w, ReplayFile& replay)
{
    // The size is tested first, so a blank first line, which has no words, is refused without w[0]
    // being touched.
    if (w.size() != 2 || w[0] != "sniper-replay") {
        throw ReplayFile::Error("line 1: this is not a sniper recording");
    }
    // Compared as read: a version that an int would wrap to ours is still another one.
    const long format = longOf(w[1]);
    if (format != ReplayFile::kFormat) {
        throw ReplayFile::Error(fmt::format("the recording is of format version {}; this build reads version {}",
                                            w[1], ReplayFile::kFormat));
    }
    replay.format = ReplayFile::kFormat;
}

} // namespace

std::string ReplayFile::thisBuild() { return SNIPER_BUILD_ID; }

// The level line is left out when there is no level, and the reader then leaves the optional
// empty. Settings come from a map sorted by key, so equal settings give equal text.
std::string ReplayFile::headerText() const
{
    std::string text = fmt::format("sniper-replay {}\nbuild {}\nseed {}\nscene {}\n", format, quoteWord(build), seed,
                                   quoteWord(scene));
    if (level) {
        text += fmt::format("level {}\n", *level);
    }
    text += fmt::format("ads {}\nwindow {} {}\n", ads, windowWidth, windowHeight);
    for (const auto& [key, value] : settings) {
        text += fmt::format("setting {} {}\n", quoteWord(key), value);
    }
    return text;
}

// Every line ends in a newline; parseAnyBuild takes a last line without one for a file cut short.
std::string ReplayFile::eventLine(const Event& e)
{
    switch (e.kind) {
    case Kind::Look:
        return fmt::format("frame {} look {} {}\n", e.frame, exact(e.yaw), exact(e.pitch));
    case Kind::Delta:
        return fmt::format("frame {} delta {}\n", e.frame, exact(e.delta));
    case Kind::Input:
        break;
    }
    return fmt::format("frame {} {}\n", e.frame, inputWords(e.input));
}

// A replay whose `end` is not set is written without an end line, and parse refuses such text.
std::string ReplayFile::text() const
{
    std::string out = headerText();
    for (const Event& e : events) {
        out += eventLine(e);
    }
    out += fmt::format("from {}\n", from);
    if (end) {
        out += fmt::format("end {}\n", *end);
    }
    return out;
}

// The build is compared only after the whole text has been read, so a faulty file is reported for
// its fault first, whatever build made it. A recording without a build line is refused here too
// and shown as "(none)".
ReplayFile ReplayFile::parse(const std::string& text)
{
    ReplayFile replay = parseAnyBuild(text);
    if (replay.build != thisBuild()) {
        throw Error(fmt::format("the recording was made by build {}; this is build {}, which cannot replay it",
                                replay.build.empty() ? "(none)" : replay.build, thisBuild()));
    }
    return replay;
}

ReplayFile ReplayFile::parseAnyBuild(const std::string& text)
{
    ReplayFile replay;
    replay.build.clear();
    std::istringstream lines(text);
    std::string line;
    // Declared outside the try block because the catch below names the line it had reached.
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            ++number;
            const auto words = splitLineWords(line);
            if (!words) {
                throw Error("a quote is not closed");
            }
            if (number == 1) {
                // The first line gets no leniency: a blank line or a comment, skipped further
                // down, is an error here.
                checkVersion(*words, replay);
            } else if (!words->empty()) {
                readLine(replay, *words);
            }
        }
    } catch (const Error& e) {
        // The messages for the first line speak of the file as a whole and go out unchanged; one
        // of them already names its line.
        throw Error(number == 1 ? std::string(e.what()) : fmt::format("line {}: {}", number, e.what()));
    }
    if (number == 0) {
        throw Error("the recording is empty");
    }
    // The recorder writes the end line last, when the run is over: without
    // it, or with a last line that lacks its newline, the file was cut short.
    if (!replay.end || text.back() != '\n') {
        // The newline matters because part of a number is still a number: "end 600" cut after the
        // second digit reads as a valid "end 60".
        throw Error(fmt::format("line {}: the recording is cut short (its end line is missing)", number));
    }
    return replay;
}

// Goes through parse, so a recording of another build is refused. An error in the contents names
// the line but not the file.
ReplayFile ReplayFile::read(const std::filesystem::path& file)
{
    const UserFileRead read = readUserFile(file, kMaxBytes);
    if (!read.bytes) {
        throw Error(fmt::format("cannot read {}: {}", file.string(), read.problem));
    }
    return parse(*read.bytes);
}

} // namespace app
