#include "app/StateDump.h"

#include "game/state/Constants.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

nlohmann::json constants()
{
    using sniper::Constants;
    return {
        {"headShotDetect", Constants::headShotDetect},
        {"fired", Constants::fired},
        {"timeUp", Constants::timeUp},
        {"once", Constants::once},
        {"GameCompleted", Constants::GameCompleted},
        {"GameFailed", Constants::GameFailed},
        {"level", Constants::level},
        {"killCounter", Constants::killCounter},
        {"headShotCounter", Constants::headShotCounter},
        {"requiredHeadShots", Constants::requiredHeadShots},
        {"totalEnemies", Constants::totalEnemies},
        {"LastLevelUnLock", Constants::LastLevelUnLock},
        {"totalCoins", Constants::totalCoins},
        {"constSelectedGunType", std::string(sniper::gunTypeName(Constants::constSelectedGunType))},
        {"regenerateEnemy", Constants::regenerateEnemy},
        {"constSelectedGunNumber", Constants::constSelectedGunNumber},
    };
}

} // namespace

nlohmann::json dumpState(const eng::Engine& engine)
{
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [key, value] : engine.settings().all()) {
        settings[key] = value;
    }
    return {
        {"constants", constants()},
        {"timeScale", engine.time().timeScale},
        {"activeScene", engine.activeSceneName()},
        {"settings", settings},
    };
}

} // namespace app
