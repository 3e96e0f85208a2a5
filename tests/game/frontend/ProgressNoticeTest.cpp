/*
 * Opens the main menu on data folders in different states and checks the banner that tells the
 * player what became of the stored progress. Each case prepares a temporary folder, starts an
 * engine on it and compares both whether the banner is visible and what its line says. The folder
 * has to be complete before the engine is built, since the engine receives it in its constructor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/frontend/ProgressNotice.h"
#include "game/state/Constants.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::ProgressNotice;

// The main menu opened on a data folder as the game left it.
struct NoticeCase {
    const char* what;
    const char* settings;   // nullptr: no file
    const char* backup;     // nullptr: no backup
    bool otherGameRunning;
    std::string notice;     // empty: no banner
    // What stands where the data folder or its lock file belongs.
    enum class Folder { Sound, AFile, ALinkToDevNull, ALockThatCannotBeOpened } folder = Folder::Sound;
};

// The folder the game is pointed at, made as the case says.
std::filesystem::path dataFolder(const testing_support::TempDir& data, NoticeCase::Folder folder)
{
    using Folder = NoticeCase::Folder;
    // Two kinds return a path inside the temporary folder in place of the folder itself. The
    // others return the folder, which for the lock kind already holds the obstacle.
    switch (folder) {
    case Folder::Sound:
        break;
    case Folder::AFile:
        data.write("file", "not a folder");
        return data.path() / "file";
    case Folder::ALinkToDevNull:
        std::filesystem::create_symlink("/dev/null", data.path() / "null");
        return data.path() / "null";
    case Folder::ALockThatCannotBeOpened:
        // A directory under the lock file's name cannot be opened for writing as a file.
        std::filesystem::create_directory(data.path() / "settings.lock");
        break;
    }
    return data.path();
}

TEST(ProgressNoticeTest, TheMainMenuSaysWhatBecameOfTheStoredProgress)
{
    // The torn text lacks its closing brace and does not parse as a whole: with a sound backup
    // beside it the notice is kRestored, without one kLost. A file that parses but holds a string
    // for Sniper1 gives kSalvaged.
    const NoticeCase cases[] = {
        {"a fresh start", nullptr, nullptr, false, ""},
        {"progress as saved", R"({"totalCoins": 10})", R"({"totalCoins": 10})", false, ""},
        {"one bad entry", R"({"totalCoins": 10, "Sniper1": "yes"})", nullptr, false, ProgressNotice::kSalvaged},
        {"a torn file and a backup", R"({"totalCoins": 1)", R"({"totalCoins": 10})", false, ProgressNotice::kRestored},
        {"a torn file alone", R"({"totalCoins": 1)", nullptr, false, ProgressNotice::kLost},
        {"another game on the folder", R"({"totalCoins": 10})", nullptr, true, ProgressNotice::kOpenElsewhere},
        {"a data folder that is a file", nullptr, nullptr, false, ProgressNotice::kNotKept, NoticeCase::Folder::AFile},
        {"a data folder that is a link to /dev/null", nullptr, nullptr, false, ProgressNotice::kNotKept,
         NoticeCase::Folder::ALinkToDevNull},
        {"a lock file that cannot be opened", R"({"totalCoins": 10})", nullptr, false, ProgressNotice::kNotKept,
         NoticeCase::Folder::ALockThatCannotBeOpened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        if (c.settings) {
            data.write("settings.json", c.settings);
        }
        if (c.backup) {
            data.write("settings.json.backup", c.backup);
        }
        // Declared outside the if, so that the second holder still has the folder when the engine
        // below opens it.
        std::unique_ptr<eng::Settings> other;
        if (c.otherGameRunning) {
            other = eng::Settings::openInFolder(data.path());
        }
        // Declared before the engine and so destroyed after it, which keeps the capture in place
        // for the engine's whole life.
        eng::LogCapture quiet;
        testing_support::TestEngine t(SNIPER_SOURCE_DIR "/scenes", 1234, true, dataFolder(data, c.folder));
        t.engine().loadSceneNow("MainMenu");
        t.frames(1);
        eng::GameObject& banner = t.object("Canvas/ProgressNotice/Banner");
        EXPECT_EQ(banner.activeInHierarchy(), !c.notice.empty());
        // Checked for a hidden banner too: with no notice the line itself must be empty.
        EXPECT_EQ(t.object("Canvas/ProgressNotice/Banner/Line").getComponent<eng::Text>()->text, c.notice);
    }
}

} // namespace
