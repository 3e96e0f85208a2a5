/*
 * Checks that integer settings kept in a folder survive reopening, a torn write, a damaged file
 * and a folder that refuses writes. Each case works in a temporary folder, opens the settings
 * there and often opens them again to see what reached the disk. Bad files are written by hand
 * before opening, since that is when leftovers are cleared and damage is found. Counting the
 * folder's files and capturing the log show the side effects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Counts the direct entries of the folder, subfolders included, without descending into them.
int filesIn(const fs::path& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

TEST(Settings, ValuesSurviveARestartAndAbsentKeysReadZero)
{
    testing_support::TempDir dir;
    {
        // The block ends this handle before the folder is opened again, as a restart would.
        auto settings = eng::Settings::openInFolder(dir.path());
        // Only hasKey tells an absent key from a stored 0; getInt gives 0 for both.
        EXPECT_FALSE(settings->hasKey("totalCoins"));
        EXPECT_EQ(settings->getInt("totalCoins"), 0);
        settings->setInt("totalCoins", 1500);
        settings->setInt("Level0", 1);
        settings->setInt("cash", -7);
    }
    auto reopened = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(reopened->getInt("totalCoins"), 1500);
    EXPECT_EQ(reopened->getInt("Level0"), 1);
    EXPECT_EQ(reopened->getInt("cash"), -7);
    EXPECT_EQ(filesIn(dir.path()), 1) << "no temporary file may be left behind";
}

TEST(Settings, ACrashBeforeTheRenameLeavesTheOldFileWhole)
{
    testing_support::TempDir dir;
    eng::Settings::openInFolder(dir.path())->setInt("totalCoins", 40);
    // Stands for a process that died while writing its temporary file. The values 9 and 40 differ,
    // so the result tells which file was read.
    dir.write("settings.json.tmp-4242", "{\"totalCoins\": 9");
    auto settings = eng::Settings::openInFolder(dir.path());
    EXPECT_EQ(settings->getInt("totalCoins"), 40);
    EXPECT_EQ(filesIn(dir.path()), 1) << "the torn temporary is cleared away";
}

struct Damage {
    const char* what;
    const char* text;
};

TEST(Settings, ADamagedFileIsMovedAsideWithAWarningNamingBothPaths)
{
    // Valid JSON can be damage too: the last number is 2^32, one past the largest unsigned 32-bit
    // value.
    const Damage cases[] = {
        {"torn", "{\"totalCoins\": 15"},
        {"not an object", "[1, 2]"},
        {"not a whole number", "{\"totalCoins\": \"many\"}"},
        {"too large", "{\"totalCoins\": 4294967296}"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        dir.write("settings.json", c.text);
        // Has to exist before the settings are opened, as the warning is logged during that call.
        eng::LogCapture log;
        auto settings = eng::Settings::openInFolder(dir.path());
        EXPECT_TRUE(settings->all().empty()) << c.what;
        // An ASSERT, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        const auto& line = log.lines()[0];
        EXPECT_EQ(line.level, eng::LogLevel::Warning);
        EXPECT_NE(line.text.find((dir.path() / "settings.json").string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find((dir.path() / "settings.json.damaged-").string()), std::string::npos) << line.text;

        // The damaged copy is kept for whoever wants to look at it.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // Both must hold for the same file: the prefix, since the rest of the name is not
            // fixed, and the untouched content.
            kept = kept || (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0 &&
                            dir.read(entry.path().filename().string()) == c.text);
        }
        EXPECT_TRUE(kept) << c.what;

        // Damage does not end saving: a new value is written and read back from the same folder.
        settings->setInt("totalCoins", 3);
        EXPECT_EQ(eng::Settings::openInFolder(dir.path())->getInt("totalCoins"), 3) << c.what;
    }
}

TEST(Settings, AnUnwritableFolderKeepsValuesInMemoryAndSaysSo)
{
    testing_support::TempDir dir;
    auto settings = eng::Settings::openInFolder(dir.path());
    // Without the write permission the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    eng::LogCapture log;
    settings->setInt("totalCoins", 9);
    // Given back before the checks, so that the folder can be cleared even if an ASSERT ends the
    // test early.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(settings->getInt("totalCoins"), 9);
    if (::geteuid() != 0) { // root writes anyway
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    }
}

} // namespace
