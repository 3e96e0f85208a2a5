/*
 * Prepares the mission scene for the level held in Constants. On start it clears the counters,
 * loads the mission's targets, places the player, turns the camera, wakes the enemies and switches
 * on the look control, then schedules a stop of the clock. A missing entry or reference is
 * reported and its step skipped, so the remaining steps still run. The OK event, heard only while
 * the component is enabled, cancels the scheduled stop.
 */
#include "game/mission/GameController.h"

#include <fmt/format.h>

#include "game/mission/MissionRules.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace sniper {

void GameController::onStarted()
{
    // Cleared apart from loadTargets, so the last mission's kills are gone even when the level has
    // no rules.
    resetCounters();
    loadTargets();
    // A level outside 1..10 has no entries; each step reports that and is skipped.
    const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(Constants::of(*this).level) - 1);
    // Level 3 uses index 2. Level 0 gives -1, which becomes a huge unsigned index and fails the
    // bounds test in missionEntry. The widening to 64 bits keeps the subtraction from overflowing.
    if (eng::GameObject* start = missionEntry(playerPositions, "playerPosiotns", index)) {
        placePlayer(*start);
        aimCamera(*start);
    }
    wakeTargets(index);
    // Comes after aimCamera, so the camera already faces the mission's way when the look control
    // is switched on.
    enableLook();
    // Game time: the delay stands still while the time scale is 0.
    invoke("StopTime", 0.5f);
}

void GameController::StopTime() { engine().setTimeScale(0.0f); }

void GameController::onEnabled() { EventManager::OK.subscribe<&GameController::briefingClosed>(this); }

// Pairs with onEnabled: a subscription left behind would call into a component that may no longer
// exist.
void GameController::onDisabled() { EventManager::OK.unsubscribe<&GameController::briefingClosed>(this); }

// Drops the pending stop and does not touch the time scale. The string has to match the one given
// to invoke.
void GameController::briefingClosed() { cancelInvoke("StopTime"); }

void GameController::resetCounters()
{
    Constants& state = Constants::of(*this);
    state.killCounter = 0;
    state.headShotCounter = 0;
}

void GameController::loadTargets()
{
    Constants& state = Constants::of(*this);
    const MissionRules* rules = MissionRules::of(state.level);
    if (!rules) {
        reportFault(fmt::format("mission {} is none of the missions {} to {}: the previous targets stay",
                                state.level, MissionRules::kFirstMission, MissionRules::kLastMission));
        // Returns before writing anything, so the two targets never come from different missions.
        return;
    }
    state.totalEnemies = rules->totalEnemies;
    state.requiredHeadShots = rules->requiredHeadShots;
}

// Tells a list that is too short from an entry left empty, with a fault line for each. The field
// argument is the registered name, spelling included, so the report matches the registration
// below.
eng::GameObject* GameController::missionEntry(const std::vector<eng::ObjectRef>& entries, const char* field,
                                              std::size_t index) const
{
    if (index >= entries.size()) {
        reportFault(fmt::format("{} has no entry for mission {} (it holds {})", field, Constants::of(*this).level,
                                entries.size()));
        return nullptr;
    }
    eng::GameObject* entry = entries[index].get();
    if (!entry) {
        reportFault(fmt::format("{} entry {} is empty", field, index));
    }
    return entry;
}

// Takes the marker's position only; its rotation goes to the camera in aimCamera.
void GameController::placePlayer(const eng::GameObject& start)
{
    if (!fps) {
        reportFault("fps is not set");
        return;
    }
    fps->transform().setPosition(start.transform().position());
}

// Only the camera turns: the player object keeps its own rotation.
void GameController::aimCamera(const eng::GameObject& start)
{
    if (!fpsCamera) {
        reportFault("fpsCamera is not set");
        return;
    }
    fpsCamera->transform().setRotation(start.transform().rotation());
}

void GameController::wakeTargets(std::size_t index)
{
    if (eng::GameObject* group = missionEntry(levelEnemies, "levelAnimies", index)) {
        group->setActive(true);
    }
}

void GameController::enableLook()
{
    if (!fpsCamera) {
        reportFault("fpsCamera is not set");
        return;
    }
    if (auto* look = fpsCamera->getComponent<eng::SmoothMouseLook>()) {
        look->setEnabled(true);
    } else {
        reportFault(fmt::format("'{}' has no SmoothMouseLook to enable", fpsCamera->path()));
    }
}

namespace {
const eng::Registration<GameController> registration("GameController", [](eng::TypeBuilder<GameController>& t) {
    t.field("playerPosiotns", &GameController::playerPositions)
        .field("levelAnimies", &GameController::levelEnemies)
        .field("fps", &GameController::fps)
        .field("fpsCamera", &GameController::fpsCamera)
        .method("StopTime", &GameController::StopTime);
});
} // namespace

} // namespace sniper
