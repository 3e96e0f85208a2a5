/*
 * Plays scripts and recordings through the built program and checks the state it prints, its
 * messages and its exit status. A script's text is written to a temporary folder, the program runs
 * it to the end, and the `state` lines on standard output are parsed back into JSON for
 * comparison. Status 2 means that the script or recording was refused or could not go on, 4 that
 * an `expect` failed, and 1 that a file could not be written or a window not opened. Runs within
 * one test share the data folder unless the test removes it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

// What a finished run leaves behind: its status, with -1 for anything but a normal exit, and the
// full text of both streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Scripts and recordings against the shipped scenes, through the real `sniper`.
class SniperScriptTest : public ::testing::Test {
protected:
    Outcome sniper(const std::string& args)
    {
        // The two output files have fixed names, and the shell empties them at the start of a run,
        // so the text must be read back before the next call.
        const std::string command = std::string("'") + SNIPER_BINARY + "' --data-dir '" +
                                    (dir.path() / "data").string() + "' " + args + " >'" +
                                    (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read("out"), dir.read("err")};
    }

    // The script goes to the same file each time, replacing the one before. `args` takes the place
    // of the default instead of adding to it: a caller who passes other options must repeat
    // --headless, and one who passes an empty string gets a window.
    Outcome script(const std::string& text, const std::string& args = "--headless")
    {
        dir.write("script.txt", text);
        return sniper(args + " --script '" + path("script.txt") + "'");
    }

    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    // The lines `state` printed, in order.
    static std::vector<nlohmann::json> states(const std::string& out)
    {
        // Expects one whole JSON value on each line. The dump made by --dump-state opens with a
        // brace alone on its line, so output that holds one cannot be passed through here.
        std::vector<nlohmann::json> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            found.push_back(nlohmann::json::parse(line));
        }
        return found;
    }

    testing_support::TempDir dir;
};

// A hunting mission's start, played by keys and the look: the player walks
// towards the first animal.
const char* const kHunt = "frames 1\n"
                          "state\n"
                          "aim target 0\n"
                          "key w down\n"
                          "wait 0.4\n"
                          "key w up\n"
                          "axis \"Mouse X\" 2\n"
                          "frames 2\n"
                          "axis \"Mouse X\" 0\n"
                          "state\n";

TEST_F(SniperScriptTest, TheExampleGoesFromTheMainMenuToAMissionThroughTheControls)
{
    const Outcome run = sniper(std::string("--headless --script '") + SNIPER_SOURCE_DIR +
                               "/scripts/examples/menu-to-mission.txt'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto seen = states(run.out);
    // The example script prints its state twice, and both entries are used below; ASSERT keeps a
    // shorter list from being indexed.
    ASSERT_EQ(seen.size(), 2u);
    const auto& state = seen[0];
    EXPECT_EQ(state["activeScene"], "GamePlay");
    EXPECT_EQ(state["mission"]["result"], "none");
    EXPECT_FLOAT_EQ(state["player"]["yaw"].get<float>(), 90.0f);
    // The mission's on-screen controls, each by the name and path `click` takes.
    const auto controlsOf = [](const nlohmann::json& s) {
        // Besides collecting the paths, this checks that a path ends in a slash and the control's
        // name, so PlayerCanvas/JumpButton must carry the name JumpButton.
        std::vector<std::string> controls;
        for (const auto& c : s["controls"]) {
            const std::string path = c["path"];
            EXPECT_TRUE(path.ends_with("/" + c["name"].get<std::string>())) << path;
            controls.push_back(path);
        }
        return controls;
    };
    const std::vector<std::string> byTouch = controlsOf(state);
    const std::vector<std::string> byKeys = controlsOf(seen[1]);
    // The touch sticks and the jump button are listed in the first state and gone from the second:
    // once keys are used, they leave the controls.
    for (const char* expected : {"PlayerCanvas/MoveStick", "PlayerCanvas/LookStick", "PlayerCanvas/JumpButton"}) {
        EXPECT_NE(std::find(byTouch.begin(), byTouch.end(), expected), byTouch.end()) << expected;
        EXPECT_EQ(std::find(byKeys.begin(), byKeys.end(), expected), byKeys.end()) << expected << " after the keys";
    }
    // The pause button stays after the switch to keys, so the list has not simply been emptied.
    EXPECT_NE(std::find(byKeys.begin(), byKeys.end(), "MissionCanvas/Hud/PauseButton"), byKeys.end());
}

TEST_F(SniperScriptTest, AHuntingMissionIsPlayedByKeysAndTheLook)
{
    // Level 8 is given on the command line, which takes the script straight into the mission
    // without the menus.
    const Outcome run = script(kHunt, "--headless --scene GamePlay --level 8");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto seen = states(run.out);
    ASSERT_EQ(seen.size(), 2u);
    const auto& start = seen[0];
    const auto& end = seen[1];
    // An empty list would let the loop pass without checking anything, and the distance below
    // reads target 0.
    ASSERT_FALSE(start["targets"].empty());
    for (const auto& target : start["targets"]) {
        EXPECT_EQ(target["kind"], "animal");
        EXPECT_TRUE(target["alive"]);
        EXPECT_GT(target["health"].get<float>(), 0.0f);
        EXPECT_TRUE(target["path"].get<std::string>().starts_with("Missions/Mission8/"));
    }
    // Closer to the animal it was aimed at, and turned on by the mouse axis.
    auto distance = [](const nlohmann::json& state) {
        // Height is left out: only x and z count, so a step up or down on the ground does not pass
        // for walking closer.
        const auto& p = state["player"]["position"];
        const auto& q = state["targets"][0]["position"];
        const float dx = p[0].get<float>() - q[0].get<float>(), dz = p[2].get<float>() - q[2].get<float>();
        return std::sqrt(dx * dx + dz * dz);
    };
    // The half unit asks for a real walk during the 0.4 seconds that the key is down, not a small
    // settling of the player or a shift of the animal.
    EXPECT_LT(distance(end), distance(start) - 0.5f);
    EXPECT_FALSE(end["player"]["dead"]);
    EXPECT_EQ(end["player"]["hitPoints"], 100.0);
}

// Past the objective screen by its OK and zoomed in on the first animal,
// one round from the gun in hand hits it.
TEST_F(SniperScriptTest, AnAimedShotThroughTheScopeHitsTheTarget)
{
    // The order carries the test. The objective screen has to be closed before the time scale is 1
    // and the scope can be used. The view is aimed again after the 0.3 seconds of zooming, as game
    // time has passed since the first aim. The button is down for a single frame, so that one
    // round leaves the gun, and the 2 seconds after it give the hit time to show in the second
    // state.
    const Outcome run = script("wait 1\n"
                               "expect /screens/1 == ObjectiveDialogue\n"
                               "click OKButton\n"
                               "frames 2\n"
                               "expect /timeScale == 1\n"
                               "state\n"
                               "aim target 0 head\n"
                               "mouse right down\n"
                               "wait 0.3\n"
                               "expect /player/zoomed == true\n"
                               "aim target 0 head\n"
                               "mouse left down\n"
                               "frames 1\n"
                               "mouse left up\n"
                               "wait 2\n"
                               "state\n",
                               "--headless --scene GamePlay --level 8 --seed 5");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto seen = states(run.out);
    ASSERT_EQ(seen.size(), 2u);
    const auto& before = seen[0];
    const auto& after = seen[1];
    // The two bullet counts can be compared only if the same gun is still in hand.
    EXPECT_EQ(after["player"]["gun"]["name"], before["player"]["gun"]["name"]);
    EXPECT_EQ(after["player"]["gun"]["bulletsLeft"].get<int>(), before["player"]["gun"]["bulletsLeft"].get<int>() - 1);
    // Targets are compared by position in the list, so the first entry must still be the same
    // animal.
    EXPECT_EQ(after["targets"][0]["path"], before["targets"][0]["path"]);
    EXPECT_LT(after["targets"][0]["health"].get<float>(), before["targets"][0]["health"].get<float>());
    // Starts at 1 because target 0 is the one that was hit; the others must have exactly the
    // health they had before.
    for (std::size_t i = 1; i < before["targets"].size(); ++i) {
        EXPECT_EQ(after["targets"][i]["health"], before["targets"][i]["health"]) << i;
    }
}

// The exit dialogue comes and goes as a screen; its buttons join the controls while it shows.
TEST_F(SniperScriptTest, ScreensAndControlsFollowWhatIsOnShow)
{
    // The first wait lets the splash screen pass, which would cover the button. The comment after
    // the JSON value must be cut off by the parser, or the comparison with the screen list could
    // not hold.
    const Outcome run = script("wait 4\n"
                               "expect /screens == []\n"
                               "click ExitButton\n"
                               "expect /screens == [\"ExitDialogue\"]   # a JSON value\n"
                               "state\n"
                               "click NoButton\n"
                               "expect /screens == []\n"
                               "state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto seen = states(run.out);
    ASSERT_EQ(seen.size(), 2u);
    // Looks for the button by its full path, so a button of the same name in another dialogue
    // would not count.
    auto hasNo = [](const nlohmann::json& state) {
        for (const auto& c : state["controls"]) {
            if (c["path"] == "Canvas/ExitDialogue/Panel/NoButton") {
                return true;
            }
        }
        return false;
    };
    // The first state was printed with the dialogue open, the second after its button had closed
    // it.
    EXPECT_TRUE(hasNo(seen[0]));
    EXPECT_FALSE(hasNo(seen[1]));
}

// A criminal mission lists its human target first, then its civilians; the clock runs.
TEST_F(SniperScriptTest, TheDumpListsTheHumanTargetsAndCiviliansOfAMission)
{
    // `human` stands without quotes and is still compared as a string.
    const Outcome run = script("frames 5\n"
                               "state\n"
                               "expect /targets/0/kind == human\n"
                               "aim target 0 head\n"
                               "frames 1\n",
                               "--headless --scene GamePlay --level 2");
    ASSERT_EQ(run.status, 0) << run.err;
    // at() throws when no state was printed, which fails the test instead of reading past the end.
    const auto state = states(run.out).at(0);
    EXPECT_GT(state["mission"]["timeLeft"].get<float>(), 0.0f);
    std::vector<std::string> kinds;
    for (const auto& target : state["targets"]) {
        kinds.push_back(target["kind"]);
        EXPECT_TRUE(target["alive"]);
        // Both sides are true or both false: a civilian has null for its health, and any other
        // target has a value.
        EXPECT_EQ(target["health"].is_null(), target["kind"] == "civilian");
    }
    // The whole list is compared, so the order and the number of entries count as well as the
    // kinds.
    EXPECT_EQ(kinds, (std::vector<std::string>{"human", "civilian", "civilian"}));
}

TEST_F(SniperScriptTest, AFailedExpectIsReportedAndTheRunGoesOnToExitWithFour)
{
    const Outcome run = script("frames 1\n"
                               "expect /constants/killCounter == 5\n"
                               "expect /nothing/here == 1\n"
                               "expect /activeScene == MainMenu\n"
                               "expect /constants/level < 1\n"
                               "state\n");
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("line 2: expect /constants/killCounter == 5: found 0"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 3: expect /nothing/here == 1: nothing is there"), std::string::npos) << run.err;
    // The expect that holds must stay silent; the run began in the main menu because no scene was
    // given.
    EXPECT_EQ(run.err.find("line 4"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 5: expect /constants/level < 1: found 1"), std::string::npos) << run.err;
    // The `state` comes after all the failures, so its one line shows that none of them stopped
    // the script.
    EXPECT_EQ(states(run.out).size(), 1u);
}

TEST_F(SniperScriptTest, AFaultyScriptExitsWithTwoBeforeAnythingRuns)
{
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"frames 1\nfly away\nstate\n", "line 2: unknown command \"fly\""},
        {"wait 1\n\nclick\n", "line 3: expected: click NAME"},
        {"state\nscreenshot shot.png\n", "line 2: screenshot needs a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome run = script(c.script, "--headless --dump-state");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // The log's info lines go to standard error once a game is running, so their absence shows
        // that none was started.
        EXPECT_EQ(run.err.find("info\t"), std::string::npos) << "the game ran: " << run.err;
        // --dump-state was asked for as well, so even the dump at exit must be missing.
        EXPECT_EQ(run.out, "");
    }
}

// A control a finger cannot reach stops the run: the script would go on as if it had been pressed.
TEST_F(SniperScriptTest, AControlThatIsNotThereOrCoveredStopsTheScriptWithTwo)
{
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"wait 4\nclick NoSuchButton\nstate\n", "line 2: no active control is called \"NoSuchButton\""},
        {"wait 4\nrelease PlayButton\nstate\n", "line 2: \"PlayButton\" is not held"},
        // The splash screen lies over the menu for its first seconds.
        {"frames 2\nclick PlayButton\nstate\n", "line 2: \"PlayButton\" is covered at its centre by Canvas/Splash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome run = script(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // A `state` follows the failing line, so empty output shows that the script stopped there.
        // This differs from a failed `expect`, after which the run goes on.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(SniperScriptTest, ARecordingReplaysToTheSameLogAndFinalStateEveryTime)
{
    dir.write("hunt.txt", kHunt);
    // The seed is a number of the test's own, so that it can be found again in the recording.
    const Outcome recorded =
        sniper("--headless --scene GamePlay --level 8 --seed 77 --script '" + path("hunt.txt") + "' --record '" +
               path("hunt.replay") + "' --log '" + path("recorded.log") + "' --dump-state");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string recording = dir.read("hunt.replay");
    // The format's name and version must be the very first line.
    EXPECT_TRUE(recording.starts_with("sniper-replay 1\n")) << recording;
    EXPECT_NE(recording.find("\nseed 77\n"), std::string::npos) << recording;
    // The script's own states come first, one line each; the dump at exit follows.
    const std::string recordedDump = recorded.out.substr(recorded.out.find("{\n"));

    // Several replays of one recording: a difference that comes from chance may not show in a
    // single run.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const std::string log = "replayed" + std::to_string(run) + ".log";
        // No scene, level, seed or script is passed, so the recording has to supply what the run
        // needs. The data folder is the one the recorded run has already used, and what it holds
        // by now must not change the outcome.
        const Outcome replayed = sniper("--replay '" + path("hunt.replay") + "' --log '" + path(log) + "' --dump-state");
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        // The recorded output was cut down to its dump first, because a replay repeats the input
        // and not the script's own `state` lines.
        EXPECT_EQ(replayed.out, recordedDump);
        // Compared as whole files: one message more, less or in another order is a difference.
        // Each replay has a log of its own, so the recorded one stays untouched.
        EXPECT_EQ(dir.read(log), dir.read("recorded.log"));
    }
}

// A criminal mission draws its kill's coins at random: the seed alone decides
// them. The run repeats exactly from its seed, and other seeds pay otherwise.
TEST_F(SniperScriptTest, TheSeedDecidesTheRunTheSameSeedTheSameRunOthersAnother)
{
    // The closing `expect` makes a missed shot exit with 4, so the coins are compared only between
    // runs that completed the mission.
    dir.write("kill.txt", "wait 1\n"
                          "click OKButton\n"
                          "frames 2\n"
                          "aim target 0 head\n"
                          "mouse right down\n"
                          "wait 0.3\n"
                          "aim target 0 head\n"
                          "mouse left down\n"
                          "frames 1\n"
                          "mouse left up\n"
                          "wait 5\n"
                          "expect /mission/result == completed\n");
    auto runWith = [&](int seed) {
        // Progress saved by the run before would otherwise carry over, and two runs from one seed
        // could end in different states.
        std::filesystem::remove_all(dir.path() / "data"); // every run from a fresh install
        const Outcome run = sniper("--headless --scene GamePlay --level 1 --seed " + std::to_string(seed) +
                                   " --script '" + path("kill.txt") + "' --dump-state");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string first = runWith(1);
    // The full dumps must be equal, not just the coins.
    EXPECT_EQ(runWith(1), first);
    // A set keeps equal amounts once, so its size is the number of different payments.
    std::set<int> coins;
    for (const int seed : {1, 2, 3}) {
        // Seed 1 has been run twice already, so its output is used again.
        const std::string out = seed == 1 ? first : runWith(seed);
        coins.insert(nlohmann::json::parse(out)["coins"].get<int>());
    }
    // Two different amounts among the three are enough; a random draw may well give the same sum
    // to two seeds.
    EXPECT_GT(coins.size(), 1u) << "three seeds paid the same coins";
}

TEST_F(SniperScriptTest, ARecordingOfAnotherBuildIsNotReplayed)
{
    // The lines after the build are plausible, which leaves the build as the reason to refuse.
    // Played by another build, the same input could lead to another state.
    dir.write("old.replay", "sniper-replay 1\nbuild 0.0.1-elsewhere\nseed 1\nscene MainMenu\nend 10\n");
    const Outcome run = sniper("--replay '" + path("old.replay") + "' --dump-state");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("made by build 0.0.1-elsewhere"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(SniperScriptTest, InAWindowAScriptTakesScreenshots)
{
    // The empty argument drops the default --headless, so a window is opened for the picture.
    const Outcome run = script("wait 0.2\nscreenshot \"" + path("menu.png") + "\"\n", "");
    ASSERT_EQ(run.status, 0) << run.err;
    // These are the first four bytes of a PNG file. The escape ends after 89 because P is not a
    // hexadecimal digit.
    EXPECT_TRUE(dir.read("menu.png").starts_with("\x89PNG"));
}

} // namespace

namespace {

// --frames and --seconds end a script or a replay as they end any run, and
// what the script would have checked later is not checked.
TEST_F(SniperScriptTest, FramesAndSecondsBoundScriptsAndReplays)
{
    // The expect cannot hold, so status 4 shows that it was reached and status 0 that the run
    // ended before it.
    const std::string late = "frames 10\nexpect /activeScene == Nowhere\n";
    EXPECT_EQ(script(late).status, 4) << "unbounded, the expect runs and fails";
    // Five frames end the run halfway through the script's ten; the 0.1 seconds in the next check
    // also come to fewer than ten.
    EXPECT_EQ(script(late, "--headless --frames 5").status, 0);
    EXPECT_EQ(script(late, "--headless --seconds 0.1").status, 0);
    // 1e300 seconds cannot be turned into a frame count, so the run goes on to the failing expect
    // as if no bound had been given.
    EXPECT_EQ(script(late, "--headless --seconds 1e300").status, 4) << "more seconds than frames can count are no bound";

    ASSERT_EQ(script("frames 3\n", "--headless --seed 5 --record '" + path("short.replay") + "'").status, 0);
    // The same run, said to last for ever: only the bound ends it.
    std::string text = dir.read("short.replay");
    // Five characters, `end 3`, are swapped for a count that no test could sit through. Were the
    // text not found, replace would throw and fail the test.
    text.replace(text.find("end 3"), 5, "end 4000000000");
    dir.write("long.replay", text);
    // Status 0 after 30 frames: a replay cut short by the bound is a good run, not an incomplete
    // one.
    const Outcome bounded = sniper("--replay '" + path("long.replay") + "' --frames 30");
    EXPECT_EQ(bounded.status, 0) << bounded.err;
}

// A recording or a screenshot that did not reach the disk is a failed run.
TEST_F(SniperScriptTest, AWriteThatFailsExitsNonZeroAndSaysWhich)
{
    // /dev/full opens like a file but refuses each write for lack of space, so the fault shows
    // only if the result of writing is checked.
    const Outcome record = sniper("--headless --frames 3 --record /dev/full");
    EXPECT_EQ(record.status, 1);
    EXPECT_NE(record.err.find("cannot write the recording /dev/full"), std::string::npos) << record.err;

    const Outcome shot = script("frames 1\nscreenshot /dev/full\nframes 1\n", "--window 320x180");
    // The two checks below and the run after them need a window, so the skip comes before them;
    // the recording above is tested on any machine.
    if (shot.status == 1 && shot.err.find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.err.find("line 2: the screenshot /dev/full could not be written"), std::string::npos) << shot.err;
    // The same failure by the other way: here the option takes the picture at exit, so the message
    // has no script line to name.
    const Outcome atExit = sniper("--frames 3 --window 320x180 --screenshot /dev/full");
    EXPECT_EQ(atExit.status, 1);
    EXPECT_NE(atExit.err.find("Could not write the screenshot /dev/full"), std::string::npos) << atExit.err;
}

// A windowed script stopped from outside did not pass: it exits as the
// shell reports a signal, 128 and the signal's number.
TEST_F(SniperScriptTest, AWindowedScriptStoppedBySigtermExitsWithTheSignalsCode)
{
    // At 60 frames a second this would take about 28 minutes, far longer than the test waits, so
    // the script cannot end by itself before the signal.
    dir.write("script.txt", "frames 100000\n");
    const std::string log = path("run.log");
    // Forked by hand instead of through the shell, so that `child` is the game's own process and
    // the signal goes to it. The parent then looks at the log every tenth of a second, up to 600
    // times, which is about a minute at the least before it sends the signal regardless.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The strings are named so that the pointers from c_str() stay valid until execl has used
        // them. If execl fails, _exit ends the child at once, without running the test program's
        // own cleanup a second time.
        const std::string data = path("data"), script = path("script.txt");
        ::execl(SNIPER_BINARY, SNIPER_BINARY, "--window", "320x180", "--data-dir", data.c_str(), "--log", log.c_str(),
                "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The stand-in ad services start once the window and the game are up.
    for (int i = 0; i < 600 && dir.read("run.log").find("ads:") == std::string::npos; ++i) {
        ::usleep(100000);
    }
    ::kill(child, SIGTERM);
    int raw = 0;
    // Waits until the game has really ended, which also collects the child so that no zombie is
    // left.
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by the signal itself, not by the game";
    // This run's streams are not captured, so the missing window is looked up in the log.
    if (WEXITSTATUS(raw) == 1 && dir.read("run.log").find("No window") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    // SIGTERM is 15, which makes 143.
    EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGTERM);
}

} // namespace
