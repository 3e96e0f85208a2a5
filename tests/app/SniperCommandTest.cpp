/*
 * Starts the built program through the shell, as a player would, and judges it by its exit status,
 * its two output streams and the files it leaves. Status 0 is a good run, 2 a command line that
 * makes no sense and 3 a scene folder that cannot be used. The fixture sends both streams to files
 * in a temporary folder and reads them back once the program has ended. Runs within one test share
 * a data folder, which the tests about saving rely on. The last two tests open a window and skip
 * themselves where none can be created.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/storage/Settings.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    // The exit code, or -1 when the command did not end by a normal exit.
    int status;
    std::string out;
    std::string err;
};

// Runs the real `sniper` program; paths come from mkdtemp, so plain quoting is enough.
class SniperCommandTest : public ::testing::Test {
protected:
    // `environment`: assignments the program runs with ("A=1 B=2").
    Outcome sniper(const std::string& args, const std::string& environment = "")
    {
        // `args` goes in unquoted so that it can hold several options, which means callers quote
        // their own paths. With an environment given, the line starts `env A=1 B=2 '...'`, so the
        // assignments hold for this run and not for the test process.
        const std::string command = (environment.empty() ? "" : "env " + environment + " ") + "'" + SNIPER_BINARY +
                                    "' --data-dir '" + (dir.path() / "data").string() +
                                    "' " + args + " >'" + (dir.path() / "out").string() + "' 2>'" +
                                    (dir.path() / "err").string() + "'";
        // system() returns a wait status, not the exit code: an exit with 2 must be unpacked by
        // WEXITSTATUS before it can be compared with 2.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read("out"), dir.read("err")};
    }

    // The dump has to be all there is on standard output: any other text there makes the parse
    // throw and fails the test.
    nlohmann::json missionState(int level)
    {
        const Outcome run = sniper("--headless --scene GamePlay --level " + std::to_string(level) +
                               " --seconds 2 --dump-state");
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }

    // GoogleTest builds a new fixture for each test, so nothing saved by one test reaches another.
    testing_support::TempDir dir;
};

TEST_F(SniperCommandTest, UsageErrorsExitWithTwoAndHelpWithZero)
{
    EXPECT_EQ(sniper("--help").status, 0);
    const Outcome unknown = sniper("--fly");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--fly"), std::string::npos) << unknown.err;
    EXPECT_EQ(sniper("--headless --frames many").status, 2);
    // A missing height or width, a zero, a third number, a negative and a width out of range: all
    // are refused as usage errors, before a window could matter.
    for (const char* size : {"1280", "1280x", "x720", "0x720", "1280x720x2", "-5x10", "20000x100"}) {
        EXPECT_EQ(sniper(std::string("--headless --frames 1 --window ") + size).status, 2) << size;
    }
    // No mission has these numbers: the run would start with errors and pass.
    for (const char* level : {"0", "11", "-1", "4294967297"}) {
        // 4294967297 is 2 to the power of 32 plus 1. Cut to 32 bits it would become 1, a valid
        // mission, so the range has to be checked before the number is narrowed.
        const Outcome run = sniper(std::string("--headless --scene GamePlay --frames 1 --level ") + level);
        EXPECT_EQ(run.status, 2) << level;
        EXPECT_NE(run.err.find("--level"), std::string::npos) << run.err;
    }
}

TEST_F(SniperCommandTest, EveryMissionStartsFrozenWithItsTargets)
{
    // Both tables are indexed by level - 1: mission 2 asks for 2 kills and 2 head shots, mission 4
    // for 4 kills and no head shot.
    const int kills[] = {1, 2, 1, 4, 1, 1, 3, 4, 3, 1};
    const int heads[] = {0, 2, 1, 0, 1, 1, 1, 1, 0, 1};
    for (int level = 1; level <= 10; ++level) {
        const auto state = missionState(level);
        SCOPED_TRACE(level);
        EXPECT_EQ(state["constants"]["totalEnemies"], kills[level - 1]);
        EXPECT_EQ(state["constants"]["requiredHeadShots"], heads[level - 1]);
        EXPECT_EQ(state["constants"]["killCounter"], 0);
        EXPECT_EQ(state["constants"]["headShotCounter"], 0);
        // The dump is taken after the 2 seconds that missionState asks for, so a mission that
        // began by itself would show another time scale here.
        EXPECT_EQ(state["timeScale"], 0.0);
        EXPECT_EQ(state["activeScene"], "GamePlay");
    }
}

TEST_F(SniperCommandTest, FaultySceneFoldersExitWithThreeAndSayWhy)
{
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"malformed", "GamePlay.json", "{\"objects\": [", "malformed JSON"},
        {"missing template", "GamePlay.json", R"({"objects": [{"template": "Wolf"}]})", "no template named 'Wolf'"},
        {"broken template", "templates/Wolf.json", R"({"name": "Wolf", "components": [{"type": "Wolfish"}]})",
         "unknown component type 'Wolfish'"},
        {"other scene broken", "Other.json", R"({"objects": [{"name": "A", "layer": -1}]})", "Other.json"},
        {"undeclared input name", "Other.json",
         R"({"objects": [{"name": "Eye", "components": [{"type": "SmoothMouseLook", "horizontalAxis": "Mouse Z"}]}]})",
         "Other.json: object 'Eye': SmoothMouseLook reads the input axis \"Mouse Z\", which the input map does not "
         "declare"},
        {"a number beyond a double", "GamePlay.json", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         "number overflow parsing '1e999'"},
        {"a name that would forge a log line", "GamePlay.json",
         R"({"objects": [{"name": "A\nerror\tforged", "layer": -1}]})", "object 'A\\nerror\\tforged'"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir scenes;
        // A valid empty scene goes in first, and the case's file is written after it. A case about
        // GamePlay.json replaces it; for the others it stays, so the fault can lie only in the
        // file the case names.
        scenes.write("GamePlay.json", R"({"objects": []})");
        scenes.write(c.file, c.text);
        // The run asks for GamePlay even when Other.json or a template is the broken file: a fault
        // anywhere in the folder must show at the start, not when that scene is first loaded.
        const Outcome run = sniper("--headless --frames 1 --scene GamePlay --scenes '" + scenes.path().string() + "'");
        EXPECT_EQ(run.status, 3) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.err;
    }

    const Outcome missing = sniper("--headless --frames 1 --scene Nowhere");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("there is no scene named \"Nowhere\""), std::string::npos) << missing.err;
}

// The shop's first start stores "Sniper0"; a second game must not.
TEST_F(SniperCommandTest, ASecondGameOnTheDataFolderSaysSoAndSavesNothing)
{
    // The test process itself plays the first game: as long as `first` lives, it holds the data
    // folder that the program is about to ask for.
    auto first = eng::Settings::openInFolder(dir.path() / "data");
    const Outcome run = sniper("--headless --scene WeaponShop --frames 2");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("another instance of the game is using " + (dir.path() / "data").string() +
                           "; this one runs without saving progress"),
              std::string::npos)
        << run.err;
    // The folder must be let go before it is opened again, or the second open would meet the
    // test's own hold on it.
    first.reset();
    EXPECT_FALSE(eng::Settings::openInFolder(dir.path() / "data")->hasKey("Sniper0"));
}

TEST_F(SniperCommandTest, TheLogFileHoldsLevelTabAndText)
{
    const std::string log = (dir.path() / "run.log").string();
    // The fixture passes this same path as --data-dir, so no folder can be used there. That brings
    // about the error line looked for below, while the run itself still ends with 0.
    dir.write("data", "a file where the data folder belongs");
    EXPECT_EQ(sniper("--headless --scene GamePlay --level 4 --frames 2 --log '" + log + "'").status, 0);
    const std::string text = dir.read("run.log");
    std::istringstream lines(text);
    bool sawFault = false;
    for (std::string line; std::getline(lines, line);) {
        // The first tab ends the level, so `error\tsome text` gives `error`. A line without a tab,
        // such as the second half of a message broken in two, stops the test.
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string level = line.substr(0, tab);
        EXPECT_TRUE(level == "debug" || level == "info" || level == "warning" || level == "error") << line;
        sawFault = sawFault || (level == "error" && line.find("progress will not be kept") != std::string::npos);
    }
    EXPECT_TRUE(sawFault) << text;
}

// The junction signals' "chalta reh" is written twice a frame: a minute's
// drive keeps it in the log file at debug level, off the terminal, which
// shows it only with --verbose.
TEST_F(SniperCommandTest, AMinutesDriveLogsTheSignalLineToTheFileAndNotToTheTerminal)
{
    // The key is never released, so the car is driven for the whole 60 seconds.
    dir.write("drive.txt", "key w down\nwait 60\n");
    const std::string log = (dir.path() / "drive.log").string();
    const Outcome run = sniper("--headless --scene Driving --script '" + (dir.path() / "drive.txt").string() +
                               "' --log '" + log + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("chalta reh"), std::string::npos);
    EXPECT_NE(dir.read("drive.log").find("debug\tchalta reh\n"), std::string::npos);

    // Three frames are enough here, since the line is written in every frame.
    const Outcome verbose = sniper("--headless --scene Driving --frames 3 --verbose");
    EXPECT_NE(verbose.err.find("debug\tchalta reh\n"), std::string::npos) << verbose.err;
}

} // namespace

namespace {

// The window path, on SDL's offscreen driver (the test environment sets it).
// A machine whose only sound system has no card: ALSA with an empty configuration.
TEST_F(SniperCommandTest, WithoutASoundDeviceOneLineSaysSoAndTheGameGoesOnSilent)
{
    // ALSOFT_DRIVERS=alsa leaves OpenAL with ALSA alone, and the empty configuration gives ALSA no
    // device. The -u drops a log level set outside, which could add library lines to the output
    // counted below.
    dir.write("alsa.conf", "");
    const Outcome run = sniper("--frames 5 --window 400x300 --log '" + (dir.path() / "log").string() + "'",
                               "-u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH='" +
                                   (dir.path() / "alsa.conf").string() + "'");
    // Status 1 alone would hide other failures, so the skip also asks for the message about the
    // window.
    if (run.status == 1 && run.err.find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    int aboutSound = 0;
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 tests for a prefix: the sound libraries' own complaints must not
        // reach the terminal.
        EXPECT_EQ(line.rfind("ALSA lib", 0), std::string::npos) << line;
        EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
        // The comparison adds 1 for a line that mentions sound, however often the word occurs in
        // it.
        aboutSound += line.find("sound") != std::string::npos;
    }
    EXPECT_EQ(aboutSound, 1) << run.err;
    EXPECT_NE(dir.read("log").find("the game runs without sound"), std::string::npos);
}

TEST_F(SniperCommandTest, WithAWindowScreenshotWritesAPngOfTheLastFrameAtExit)
{
    const auto shot = dir.path() / "last.png";
    const Outcome run = sniper("--scene GamePlay --frames 5 --window 400x300 --screenshot '" + shot.string() + "'");
    if (run.status == 1 && run.err.find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = dir.read("last.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's width and height, big-endian after "IHDR": the window's size.
    ASSERT_GT(png.size(), 24u);
    // The casts to unsigned char matter: where char is signed, a byte of 0x90 would turn negative
    // and spoil the sum. A width of 400 is stored as 00 00 01 90, and 1 * 256 + 144 gives 400
    // again.
    const auto word = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // The signature takes 8 bytes, the chunk's length 4 and its type 4, so the width starts at 16
    // and the height at 20, ending at byte 23.
    EXPECT_EQ(word(16), 400);
    EXPECT_EQ(word(20), 300);
    EXPECT_EQ(sniper("--headless --screenshot x.png").status, 2) << "a headless run has no picture";
}

} // namespace
