#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "tests/support/ScriptedAdServices.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace frontend_test {

// Remembers the addresses the game asked to open, and opens none.
class RecordingUrlOpener : public eng::UrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string>& opened) : opened_(opened) {}
    bool open(const std::string& url) override
    {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

// The real scene files with the standard systems and scripted ad services,
// from a fresh app run: initial mission state, empty stored settings (kept
// in memory, or in a fresh data folder).
class FrontendFixture : public ::testing::Test {
protected:
    explicit FrontendFixture(bool storedOnDisk = false)
        : t{SNIPER_SOURCE_DIR "/scenes", 1234, true, storedOnDisk ? dataDir.path() : std::filesystem::path()}
    {
    }

    void SetUp() override
    {
        sniper::AdsManager::resetSharedState();
        eng::AdServiceLocator::provide(t.engine(), &ads);
        t.engine().setUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
    }
    // Sound level data runs without a single error line.
    void TearDown() override
    {
        for (const auto& line : log.lines()) {
            EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        }
        sniper::AdsManager::resetSharedState();
    }

    // Loads a scene file and runs its first frame, so that every start is done.
    void open(const std::string& scene)
    {
        t.engine().loadSceneNow(scene);
        t.frames(1);
    }

    // A player's tap: the control must be on screen and interactable.
    void tap(const std::string& path)
    {
        eng::GameObject& object = t.object(path);
        ASSERT_TRUE(object.activeInHierarchy()) << path << " is not on screen";
        auto* button = object.getComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path << " is not a button";
        ASSERT_TRUE(button->interactable) << path << " is not interactable";
        button->click();
    }

    // Taps, then lets the frame end so that a requested scene load happens.
    void tapAndFrame(const std::string& path)
    {
        tap(path);
        t.frames(1);
    }

    bool adsCalled(const std::string& call) const
    {
        return std::find(ads.calls().begin(), ads.calls().end(), call) != ads.calls().end();
    }
    bool shown(const std::string& path) { return t.object(path).activeInHierarchy(); }
    std::string sceneName() { return t.engine().activeSceneName(); }
    eng::Settings& stored() { return t.engine().settings(); }

    // Declared first so that it outlives the engine and its scene.
    testing_support::ScriptedAdServices ads;
    std::vector<std::string> opened;
    testing_support::TempDir dataDir;
    testing_support::TestEngine t;
    eng::LogCapture log;
};

} // namespace frontend_test
