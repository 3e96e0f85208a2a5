/*
 * Checks a store of named whole numbers kept in settings.json: what it saves, what it rescues from
 * a damaged file and when it does not write. Saves go through a temporary file and are copied to a
 * backup. Opening a folder claims a lock, clears leftover temporaries, moves what cannot be used
 * aside and reports the outcome as a recovery value. The lock is held for the life of the settings
 * object, so tests end one object before they open the folder again, unless sharing is the point.
 * Log capture starts just before the step under test, so its lines can be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/storage/Settings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Recovery = eng::Settings::Recovery;

// Names of the entries directly inside the folder that contain the given part anywhere, in no
// fixed order. An empty list means no match; a folder that cannot be read throws.
std::vector<std::string> namesIn(const fs::path& folder, const std::string& part)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(part) != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// The one file a damaged settings file was moved to.
std::string asideName(const testing_support::TempDir& dir)
{
    // The check does not stop the test, so an empty name is returned rather than reading the front
    // of an empty list. Only the prefix is matched, because the tests do not rely on the rest of
    // the name.
    const auto names = namesIn(dir.path(), "settings.json.damaged-");
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : names.front();
}

TEST(Settings, ValuesSurviveARestartAndAbsentKeysReadZero)
{
    testing_support::TempDir dir;
    {
        // The inner scope ends the settings object and frees the folder; while it lived, a second
        // open would give a read-only one.
        auto settings = eng::Settings::openInFolder(dir.path());
        EXPECT_FALSE(settings->hasKey("totalCoins"));
        EXPECT_EQ(settings->getInt("totalCoins"), 0);
        EXPECT_TRUE(settings->setInt("totalCoins", 1500));
        EXPECT_TRUE(settings->setInt("Level0", 1));
        EXPECT_TRUE(settings->setInt("cash", -7));
    }
    auto reopened = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(reopened->getInt("totalCoins"), 1500);
    EXPECT_EQ(reopened->getInt("Level0"), 1);
    EXPECT_EQ(reopened->getInt("cash"), -7);
    EXPECT_EQ(reopened->recovery(), Recovery::None);
    EXPECT_TRUE(namesIn(dir.path(), ".tmp-").empty()) << "no temporary file may be left behind";
    EXPECT_EQ(dir.read("settings.json.backup"), dir.read("settings.json")) << "the backup follows every save";
}

TEST(Settings, ACrashBeforeTheRenameLeavesTheOldFileWhole)
{
    testing_support::TempDir dir;
    // The temporary object ends with this statement, so the folder is free when it is opened
    // below.
    eng::Settings::openInFolder(dir.path())->setInt("totalCoins", 40);
    // Half-written text under temporary names, as a process that stopped before its rename would
    // leave it, for both the main file and the backup.
    dir.write("settings.json.tmp-4242", "{\"totalCoins\": 9");
    dir.write("settings.json.backup.tmp-4242", "{\"totalCoins\": 9");
    auto settings = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(settings->getInt("totalCoins"), 40);
    EXPECT_TRUE(namesIn(dir.path(), ".tmp-").empty()) << "the torn temporaries are cleared away";
}

struct Damage {
    const char* what;
    std::string text;
};

TEST(Settings, AFileThatCannotBeUsedIsMovedAsideWholeWithAWarningNamingBothPaths)
{
    // The nested text is 100000 brackets deep, which could exhaust the stack of a reader that
    // recurses once per level. The too large text is valid JSON padded with 2 << 20, or 2097152,
    // spaces, so its size alone is the reason to refuse it.
    const Damage cases[] = {
        {"torn", "{\"totalCoins\": 15"},
        {"not an object", "[1, 2]"},
        {"not JSON", "totalCoins=15"},
        {"nested without end", std::string(100000, '[') + std::string(100000, ']')},
        {"too large", "{\"totalCoins\": 1" + std::string(2 << 20, ' ') + "}"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        dir.write("settings.json", c.text);
        eng::LogCapture log;
        auto settings = eng::Settings::openInFolder(dir.path());
        EXPECT_TRUE(settings->all().empty()) << c.what;
        // Lost rather than Restored, because this folder has no backup to fall back on.
        EXPECT_EQ(settings->recovery(), Recovery::Lost) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        const auto& line = log.lines()[0];
        EXPECT_EQ(line.level, eng::LogLevel::Warning);
        EXPECT_NE(line.text.find((dir.path() / "settings.json").string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find((dir.path() / "settings.json.damaged-").string()), std::string::npos) << line.text;
        // The damaged copy is kept for whoever wants to look at it.
        EXPECT_EQ(dir.read(asideName(dir)), c.text) << c.what;

        EXPECT_TRUE(settings->setInt("totalCoins", 3));
        settings.reset();
        EXPECT_EQ(eng::Settings::openInFolder(dir.path())->getInt("totalCoins"), 3) << c.what;
    }
}

// A pipe would block the start for ever, a link to a device would be read
// until memory runs out: what is not a regular file is moved aside unread.
TEST(Settings, ANameThatIsNotARegularFileIsMovedAsideUnread)
{
    // make puts the odd entry at the path it gets; type is what must still be found under the new
    // name.
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        fs::file_type type;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::symlink},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        c.make(dir.path() / "settings.json");
        eng::LogCapture log;
        auto settings = eng::Settings::openInFolder(dir.path());
        EXPECT_EQ(settings->recovery(), Recovery::Lost) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].text.find("settings.json.damaged-"), std::string::npos) << log.lines()[0].text;
        // symlink_status looks at the link itself. Following it would report /dev/zero, a
        // character device, and say nothing about what was moved.
        EXPECT_EQ(fs::symlink_status(dir.path() / asideName(dir)).type(), c.type) << c.what;
        EXPECT_TRUE(settings->setInt("totalCoins", 3)) << c.what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "settings.json"))) << c.what;
    }
}

TEST(Settings, OnlyBadEntriesAreMovedAsideEachNamedAndEveryGoodKeyIsKept)
{
    struct Bad {
        const char* value;
        const char* keptAs = nullptr; // what the file set aside holds, when not the value itself
    };
    // Some whole numbers lie just outside the 32-bit range, others would wrap into it: cut to 32
    // bits, 4294967296 becomes 0 and 18446744073709551615 becomes -1, both of which look like
    // valid values.
    const Bad badValues[] = {
        {"\"many\""}, {"1.5"}, {"2147483648"}, {"-2147483649"}, {"4294967296"}, {"9223372036854775808"},
        {"18446744073709551615"}, {"1.5e300"}, {"true"}, {"null"}, {"[1]"}, {"{\"coins\": 1}"},
        // Beyond a double, JSON cannot hold it: it is set aside as the text it was written as.
        {"1e999", "\"1e999\""}, {"-1e999", "\"-1e999\""},
    };
    for (const Bad& entry : badValues) {
        const char* bad = entry.value;
        SCOPED_TRACE(bad);
        testing_support::TempDir dir;
        // The good entries include both ends of the range, 2147483647 and -2147483648, so a bound
        // that is off by one would lose a good key.
        dir.write("settings.json", std::string("{\"totalCoins\": 1500, \"Level0\": 1, \"most\": 2147483647, ") +
                                       "\"least\": -2147483648, \"Sniper2\": " + bad + "}");
        eng::LogCapture log;
        auto settings = eng::Settings::openInFolder(dir.path());
        EXPECT_EQ(settings->all(), (std::map<std::string, std::int32_t, std::less<>>{
                                       {"Level0", 1}, {"least", -2147483648}, {"most", 2147483647}, {"totalCoins", 1500}}));
        EXPECT_EQ(settings->recovery(), Recovery::Salvaged);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string aside = asideName(dir);
        EXPECT_NE(log.lines()[0].text.find("\"Sniper2\" holds"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find((dir.path() / aside).string()), std::string::npos) << log.lines()[0].text;
        // Both sides are parsed, so spacing and layout do not matter. For 1e999 the expected value
        // is the string "1e999", since keptAs replaces the number.
        EXPECT_EQ(nlohmann::json::parse(dir.read(aside)),
                  nlohmann::json::parse(std::string("{\"Sniper2\": ") + (entry.keptAs ? entry.keptAs : bad) + "}"));

        // A copy, because the settings object it came from ends on the next line.
        const auto kept = settings->all();
        settings.reset();
        log.clear();
        auto reopened = eng::Settings::openInFolder(dir.path());
        EXPECT_EQ(reopened->all(), kept) << "the file was written again without the bad entry";
        EXPECT_EQ(reopened->recovery(), Recovery::None);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Settings, TheBackupRestoresAMainFileThatCannotBeUsed)
{
    testing_support::TempDir dir;
    {
        auto settings = eng::Settings::openInFolder(dir.path());
        // The backup follows each save, so after the second one it holds both keys.
        settings->setInt("totalCoins", 900);
        settings->setInt("Level3", 1);
    }
    dir.write("settings.json", "{\"totalCoins\": 9");
    eng::LogCapture log;
    auto settings = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(settings->recovery(), Recovery::Restored);
    EXPECT_EQ(settings->getInt("totalCoins"), 900);
    EXPECT_EQ(settings->getInt("Level3"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("restored the backup " + (dir.path() / "settings.json.backup").string()),
              std::string::npos)
        << log.lines()[0].text;
    EXPECT_EQ(dir.read(asideName(dir)), "{\"totalCoins\": 9");
    settings.reset();
    EXPECT_EQ(eng::Settings::openInFolder(dir.path())->recovery(), Recovery::None) << "the main file is whole again";
}

TEST(Settings, AKeyWrittenTwiceIsAWarningAndTheLastValueCounts)
{
    testing_support::TempDir dir;
    dir.write("settings.json", R"({"totalCoins": 5, "Level0": 1, "totalCoins": 7})");
    eng::LogCapture log;
    auto settings = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(settings->getInt("totalCoins"), 7);
    EXPECT_EQ(settings->getInt("Level0"), 1);
    // A repeated key is reported but does not count as damage, so there is nothing to recover.
    EXPECT_EQ(settings->recovery(), Recovery::None);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("the key \"totalCoins\" is written more than once"), std::string::npos)
        << log.lines()[0].text;
}

// A temporary file is in flight while the first game saves; the second must
// neither clear it away nor write over the first one's progress.
TEST(Settings, ASecondGameOnTheFolderSavesNothingAndLeavesTheFirstOnesSavesAlone)
{
    testing_support::TempDir dir;
    // Stays open until near the end, which keeps the folder claimed while the second object is
    // opened and used.
    auto first = eng::Settings::openInFolder(dir.path());
    first->setInt("totalCoins", 100);
    // Named like another process's save in flight; a sole opener would clear it away, as the crash
    // test shows.
    dir.write("settings.json.tmp-99999", "{\"totalCoins\": 1");

    eng::LogCapture log;
    auto second = eng::Settings::openInFolder(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("another instance of the game is using " + dir.path().string() +
                                       "; this one runs without saving progress"),
              std::string::npos)
        << log.lines()[0].text;
    EXPECT_TRUE(second->readOnly());
    EXPECT_EQ(second->getInt("totalCoins"), 100) << "it still reads the progress";
    EXPECT_TRUE(fs::exists(dir.path() / "settings.json.tmp-99999"));
    // The refusal shows in the return value, and the 200 read at the end shows that the 5 did not
    // reach the file.
    EXPECT_FALSE(second->setInt("totalCoins", 5));

    EXPECT_TRUE(first->setInt("totalCoins", 200));
    second.reset();
    first.reset();
    auto third = eng::Settings::openInFolder(dir.path());
    EXPECT_FALSE(third->readOnly()) << "the folder is free once its holder ends";
    EXPECT_EQ(third->getInt("totalCoins"), 200);
}

// Root writes into folders it may not, so the save is made to fail where it
// fails for everyone: its temporary's name is taken by a folder.
TEST(Settings, AFailedSaveIsLoggedOnceKeptInMemoryAndWrittenWithTheNextSave)
{
    testing_support::TempDir dir;
    auto settings = eng::Settings::openInFolder(dir.path());
    // Has to match the name a save picks for its temporary, the main name plus the process id;
    // otherwise the save would succeed.
    const fs::path blocker = dir.path() / ("settings.json.tmp-" + std::to_string(::getpid()));
    fs::create_directory(blocker);
    eng::LogCapture log;
    EXPECT_FALSE(settings->setInt("totalCoins", 10));
    // Both values go in one call. It fails as the first did, yet memory moves on from 10 to 8 and
    // no second line is logged.
    EXPECT_FALSE(settings->setInts({{"Sniper1", 1}, {"totalCoins", 8}}));
    EXPECT_TRUE(settings->saveFailing());
    EXPECT_EQ(settings->getInt("totalCoins"), 8);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("cannot save the stored settings"), std::string::npos) << log.lines()[0].text;

    fs::remove(blocker);
    // Sets only Level0, but the save writes everything in memory, so Sniper1 and the 8 from the
    // failed call reach the file too.
    EXPECT_TRUE(settings->setInt("Level0", 1));
    EXPECT_FALSE(settings->saveFailing());
    settings.reset();
    auto reopened = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(reopened->getInt("totalCoins"), 8);
    EXPECT_EQ(reopened->getInt("Sniper1"), 1);
}

// Without its lock a game could clear away another's save in flight; and a
// data folder that is no folder holds nothing. Either way nothing is written,
// the values live in memory for the run, and one line says progress is not kept.
TEST(Settings, AFolderThatCannotBeClaimedOrMadeKeepsNothingAndSaysSo)
{
    // folder prepares the obstacle and returns the path to open. coinsRead is 7000 where the
    // folder can still be read and only the lock is refused, and 0 where the path is no folder and
    // the file cannot be reached through it.
    struct Case {
        const char* what;
        std::function<fs::path(const testing_support::TempDir&)> folder;
        std::int32_t coinsRead;
    };
    const Case cases[] = {
        {"a lock file that is a folder",
         [](const testing_support::TempDir& dir) {
             fs::create_directory(dir.path() / "settings.lock");
             return dir.path();
         },
         7000},
        {"a lock file that is a link",
         [](const testing_support::TempDir& dir) {
             fs::create_symlink(dir.path() / "elsewhere", dir.path() / "settings.lock");
             return dir.path();
         },
         7000},
        {"a data folder that is a file",
         [](const testing_support::TempDir& dir) {
             dir.write("file", "");
             return dir.path() / "file";
         },
         0},
        {"a data folder that is a link to /dev/null",
         [](const testing_support::TempDir& dir) {
             fs::create_symlink("/dev/null", dir.path() / "null");
             return dir.path() / "null";
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        dir.write("settings.json", "{\"totalCoins\": 7000}");
        const fs::path folder = c.folder(dir);
        eng::LogCapture log;
        auto settings = eng::Settings::openInFolder(folder);
        EXPECT_EQ(settings->getInt("totalCoins"), c.coinsRead);
        EXPECT_TRUE(settings->notKept());
        EXPECT_FALSE(settings->setInt("totalCoins", 5)) << "a save that does not happen does not report success";
        // Memory takes the value even though the save reported failure, so the run goes on with 5.
        EXPECT_EQ(settings->getInt("totalCoins"), 5);
        ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
        EXPECT_NE(log.lines()[0].text.find("progress will not be kept"), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(dir.read("settings.json"), "{\"totalCoins\": 7000}");
        EXPECT_TRUE(namesIn(dir.path(), ".tmp-").empty());
    }
}

TEST(Settings, AnUnwritableFolderKeepsValuesInMemoryAndSaysSo)
{
    testing_support::TempDir dir;
    auto settings = eng::Settings::openInFolder(dir.path());
    // Taking the write right away after opening lets the lock be claimed first, so it is the save
    // that fails: without that right no file can be created in the folder.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    eng::LogCapture log;
    settings->setInt("totalCoins", 9);
    // Given back before any check, so that an early return from ASSERT_EQ cannot leave a folder
    // whose contents cannot be deleted.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(settings->getInt("totalCoins"), 9);
    if (::geteuid() != 0) { // root writes anyway
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    }
}

} // namespace
