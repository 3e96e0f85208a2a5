/*
 * Checks the text form of recordings from both sides: a sample with many kinds of event must
 * survive writing and parsing exactly, and damaged copies of its text must be refused with a
 * telling message. The damaged copies are cut from that same sample, so its values, the order of
 * its events and the number of its lines are tied to the expected messages; whoever changes the
 * sample must go through the cases as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ReplayFile.h"

namespace {

using app::ReplayFile;
using Kind = ReplayFile::Event::Kind;
using InputKind = eng::InputEvent::Kind;

ReplayFile sample()
{
    ReplayFile r;
    r.build = ReplayFile::thisBuild();
    // Above 2147483647, so the seed survives only if it is read as an unsigned 32-bit number.
    r.seed = 4000000000u;
    r.scene = "GamePlay";
    r.level = 8;
    r.ads = "skip";
    r.windowWidth = 1920;
    r.windowHeight = 1080;
    // The second name contains a space, which the text must keep apart from the value after it.
    r.settings = {{"totalCoins", 750}, {"Sniper 0", 1}};
    // Events are appended as given, so the calls below must keep the frames in rising order;
    // several events may share a frame.
    auto input = [&](long frame, eng::InputEvent e) {
        ReplayFile::Event ev;
        ev.frame = frame;
        ev.input = std::move(e);
        r.events.push_back(ev);
    };
    input(0, {InputKind::Key, "left shift", true});
    input(3, {InputKind::MouseButton, "right", false, 0, {0.1f, 719.9f}, {}, 0, 0, true});
    // A third has no short decimal form, so rounding in the text would show here.
    input(3, {InputKind::PointerMove, "", false, 0, {640.5f, 1.0f / 3.0f}, {-7.0f, 2.25f}});
    input(4, {InputKind::Finger, "", true, 2, {12.0f, 34.0f}});
    input(9, {InputKind::Axis, "Mouse X", false, 0, {}, {}, -0.1f});
    input(9, {InputKind::PadAxis, "", false, 7, {}, {}, -0.73f, 3});
    input(9, {InputKind::PadButton, "", true, 7, {}, {}, 0.0f, 11});
    input(9, {InputKind::ReleaseAll, ""});
    input(9, {InputKind::PadGone, "", false, 7});
    ReplayFile::Event look;
    look.frame = 9;
    look.kind = Kind::Look;
    look.yaw = 203.456f;
    look.pitch = -9.1f;
    r.events.push_back(look);
    ReplayFile::Event delta;
    delta.frame = 10;
    delta.kind = Kind::Delta;
    delta.delta = 0.0171234f;
    r.events.push_back(delta);
    // The start may not lie after the end, and the end may not come before the last event: here 4,
    // 11 and frame 10.
    r.from = 4;
    r.end = 11;
    return r;
}

// Every number comes back bit for bit: a replay that drifts by a rounding is no replay.
TEST(ReplayFileTest, TextReadsBackExactly)
{
    const ReplayFile r = sample();
    const ReplayFile back = ReplayFile::parse(r.text());
    // Comparing the whole texts also covers what is not checked singly below, such as the window's
    // height.
    EXPECT_EQ(back.text(), r.text());
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.scene, "GamePlay");
    EXPECT_EQ(back.level, 8);
    EXPECT_EQ(back.ads, "skip");
    EXPECT_EQ(back.windowWidth, 1920);
    EXPECT_EQ(back.settings, r.settings);
    ASSERT_EQ(back.events.size(), r.events.size());
    EXPECT_EQ(back.events[0].input.name, "left shift");
    EXPECT_TRUE(back.events[1].input.fromTouch);
    // Floats are compared with plain equality on purpose, as a near match would hide a rounding.
    EXPECT_EQ(back.events[2].input.position.y, 1.0f / 3.0f);
    EXPECT_EQ(back.events[2].input.motion, eng::Vec2(-7.0f, 2.25f));
    EXPECT_EQ(back.events[3].input.id, 2);
    EXPECT_EQ(back.events[4].input.value, -0.1f);
    EXPECT_EQ(back.events[5].input.value, -0.73f);
    EXPECT_EQ(back.events[5].input.index, 3);
    EXPECT_TRUE(back.events[6].input.held);
    EXPECT_EQ(back.events[6].input.index, 11);
    EXPECT_EQ(back.events[7].input.kind, InputKind::ReleaseAll);
    EXPECT_EQ(back.events[8].input.kind, InputKind::PadGone);
    EXPECT_EQ(back.events[8].input.id, 7);
    EXPECT_EQ(back.events[9].yaw, 203.456f);
    EXPECT_EQ(back.events[10].delta, 0.0171234f);
    EXPECT_EQ(back.from, 4);
    EXPECT_EQ(back.end, 11);
}

TEST(ReplayFileTest, AFaultyOrForeignRecordingSaysWhyAndWhere)
{
    const std::string good = sample().text();
    // Changes the first occurrence only. If the sample no longer contains the words, find returns
    // npos and replace throws, so an outdated case fails instead of testing the undamaged text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"", "the recording is empty"},
        {"hello\n", "this is not a sniper recording"},
        {replaced("sniper-replay 1", "sniper-replay 2"), "format version 2; this build reads version 1"},
        {replaced("build " + ReplayFile::thisBuild(), "build 0.0.1-other"),
         "made by build 0.0.1-other; this is build " + ReplayFile::thisBuild()},
        {replaced("frame 4 finger 2", "frame 2 finger 2"), "line 13: the events are not in frame order"},
        {replaced("key \"left shift\" down", "key \"left shift\" held"), "line 10: \"held\" is neither down nor up"},
        {replaced("frame 9 axis", "frame 9 wiggle"), "line 14: unknown event \"wiggle\""},
        {replaced("seed 4000000000", "seed many"), "line 3: \"many\" is not a whole number"},
        {replaced("delta ", "delta x"), "is not a number"},
        {replaced("end 11", "stop 11"), "unknown line \"stop\""},
        {replaced("window 1920 1080", "window 0 1080"), "line 7: a window of 0 by 1080 pixels cannot be laid out"},
        // Numbers that would wrap round to sound ones.
        {replaced("sniper-replay 1", "sniper-replay 4294967297"), "format version 4294967297"},
        {replaced("seed 4000000000", "seed 4294967296"), "line 3: the seed 4294967296 is not within 0 to 4294967295"},
        {replaced("level 8", "level 4294967304"), "line 5: the mission 4294967304 is not within 1 to 10"},
        {replaced("level 8", "level 11"), "line 5: the mission 11 is not within 1 to 10"},
        {replaced("level 8", "level 0"), "line 5: the mission 0 is not within 1 to 10"},
        {replaced("totalCoins 750", "totalCoins 2147483648"), "the setting 2147483648 is not within"},
        {replaced("frame 0 key", "frame -1 key"), "line 10: the frame -1 is not within 0 to"},
        {replaced("frame 4 finger 2", "frame 4 finger -2"), "line 13: the finger -2 is not within"},
        {replaced("pad 7 axis 3", "pad 4294967303 axis 3"), "the pad 4294967303 is not within 0 to 2147483647"},
        {replaced("pad 7 button 11", "pad 7 button 15"), "the button 15 is not within 0 to 14"},
        {replaced("delta 0x", "delta -0x"), "a frame cannot last -0x"},
        {replaced("from 4", "from -4"), "the start -4 is not within"},
        {replaced("end 11", "end 3"), "the end 3 is not within 4 to"},
        {replaced("from 4\nend 11", "from 0\nend 9"), "the end 9 comes before the events of frame 10"},
        // Cut short: by whole lines, or in the middle of the last one.
        {good.substr(0, good.find("end 11")), "the recording is cut short (its end line is missing)"},
        {good.substr(0, good.size() / 2), "line 12: \"frame\" needs more words"},
        {good.substr(0, good.size() - 1), "line 22: the recording is cut short"},
        {good + "frame 11 key w down\n", "nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all the cases share the same checks.
        SCOPED_TRACE(c.says);
        try {
            ReplayFile::parse(c.text);
            // Reached only when parsing did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "read without complaint";
        } catch (const ReplayFile::Error& e) {
            // Only a part of the message has to match, so a case may leave out the line number or
            // the upper limit. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

} // namespace
