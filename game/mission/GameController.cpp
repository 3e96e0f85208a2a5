#include "game/mission/GameController.h"

#include <fmt/format.h>

#include "game/mission/MissionTargets.h"
#include "game/state/Constants.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace sniper {

void GameController::onStarted()
{
    resetCounters();
    loadTargets();
    // A level outside 1..10 has no entries; each step reports that and is skipped.
    const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(Constants::level) - 1);
    if (eng::GameObject* start = missionEntry(playerPosiotns, "playerPosiotns", index)) {
        placePlayer(*start);
        aimCamera(*start);
    }
    wakeTargets(index);
    enableLook();
    // Game time: the delay stands still while the time scale is 0.
    invoke("StopTime", 0.5f);
}

void GameController::StopTime() { engine().setTimeScale(0.0f); }

void GameController::resetCounters()
{
    Constants::killCounter = 0;
    Constants::headShotCounter = 0;
}

void GameController::loadTargets()
{
    if (const auto targets = missionTargets(Constants::level)) {
        Constants::totalEnemies = targets->totalEnemies;
        Constants::requiredHeadShots = targets->requiredHeadShots;
    }
}

eng::GameObject* GameController::missionEntry(const std::vector<eng::ObjectRef>& entries, const char* field,
                                              std::size_t index) const
{
    if (index >= entries.size()) {
        reportFault(fmt::format("{} has no entry for mission {} (it holds {})", field, Constants::level,
                                entries.size()));
        return nullptr;
    }
    eng::GameObject* entry = entries[index].get();
    if (!entry) {
        reportFault(fmt::format("{} entry {} is empty", field, index));
    }
    return entry;
}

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
    if (eng::GameObject* group = missionEntry(levelAnimies, "levelAnimies", index)) {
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
    t.field("playerPosiotns", &GameController::playerPosiotns)
        .field("levelAnimies", &GameController::levelAnimies)
        .field("fps", &GameController::fps)
        .field("fpsCamera", &GameController::fpsCamera)
        .method("StopTime", &GameController::StopTime);
});
} // namespace

} // namespace sniper
