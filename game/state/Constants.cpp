#include "game/state/Constants.h"

#include "platform/engine/scene/Registration.h"

namespace sniper {

bool Constants::headShotDetect = false;
bool Constants::fired = false;
bool Constants::timeUp = false;
bool Constants::once = false;
bool Constants::GameCompleted = false;
bool Constants::GameFailed = false;
std::int32_t Constants::level = 1;
std::int32_t Constants::killCounter = 0;
std::int32_t Constants::headShotCounter = 0;
std::int32_t Constants::requiredHeadShots = 10;
std::int32_t Constants::totalEnemies = 4;
std::string Constants::LastLevelUnLock = "LastLevelUnLock";
std::string Constants::totalCoins = "totalCoins";
GunType Constants::constSelectedGunType = GunType::Pistol;
bool Constants::regenerateEnemy = false;
std::int32_t Constants::constSelectedGunNumber = 0;

void Constants::restoreInitialValues()
{
    headShotDetect = false;
    fired = false;
    timeUp = false;
    once = false;
    GameCompleted = false;
    GameFailed = false;
    level = 1;
    killCounter = 0;
    headShotCounter = 0;
    requiredHeadShots = 10;
    totalEnemies = 4;
    LastLevelUnLock = "LastLevelUnLock";
    totalCoins = "totalCoins";
    constSelectedGunType = GunType::Pistol;
    regenerateEnemy = false;
    constSelectedGunNumber = 0;
}

namespace {
const eng::Registration<Constants> registration("_Constants");
}

} // namespace sniper
