/*
 * Opens the main menu once for each row of a table, on a new data folder holding that row's
 * settings file and backup, and checks whether the banner is up and which line it carries. The
 * state in Constants is static and outlives an engine, so it is reset before each row and again
 * after the last.
 */
#include <gtest/gtest.h>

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
};

TEST(ProgressNoticeTest, TheMainMenuSaysWhatBecameOfTheStoredProgress)
{
    const NoticeCase cases[] = {
        {"a fresh start", nullptr, nullptr, false, ""},
        {"progress as saved", R"({"totalCoins": 10})", R"({"totalCoins": 10})", false, ""},
        {"one bad entry", R"({"totalCoins": 10, "Sniper1": "yes"})", nullptr, false, ProgressNotice::kSalvaged},
        {"a torn file and a backup", R"({"totalCoins": 1)", R"({"totalCoins": 10})", false, ProgressNotice::kRestored},
        {"a torn file alone", R"({"totalCoins": 1)", nullptr, false, ProgressNotice::kLost},
        {"another game on the folder", R"({"totalCoins": 10})", nullptr, true, ProgressNotice::kOpenElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sniper::Constants::restoreInitialValues();
        testing_support::TempDir data;
        if (c.settings) {
            data.write("settings.json", c.settings);
        }
        if (c.backup) {
            data.write("settings.json.backup", c.backup);
        }
        // Declared before the engine, so this holder has the folder first and lets go of it after
        // the engine is gone.
        std::unique_ptr<eng::Settings> other;
        if (c.otherGameRunning) {
            other = eng::Settings::openInFolder(data.path());
        }
        eng::LogCapture quiet;
        testing_support::TestEngine t(SNIPER_SOURCE_DIR "/scenes", 1234, true, data.path());
        t.engine().loadSceneNow("MainMenu");
        t.frames(1);
        eng::GameObject& banner = t.object("Canvas/ProgressNotice/Banner");
        EXPECT_EQ(banner.activeInHierarchy(), !c.notice.empty());
        // The line is read even while the banner is hidden, so no old text may linger there.
        EXPECT_EQ(t.object("Canvas/ProgressNotice/Banner/Line").getComponent<eng::Text>()->text, c.notice);
    }
    sniper::Constants::restoreInitialValues();
}

} // namespace
