/*
 * Sets up a driving mission once, at start: it clears the class-wide values, shows the stored
 * cash, and for a mission in range opens the briefing and draws the parking spots. SetParking
 * takes each drawn spot out of parkingpos, so the remaining children are the pool for the next
 * draw.
 */
#include "game/mission/LevelManager.h"

#include <fmt/format.h>

#include "game/state/StoredKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"

namespace sniper {

std::int32_t LevelManager::passenger = 0;
eng::ObjectRef LevelManager::lastparking;
std::int32_t LevelManager::TotalsParking = 0;

namespace {
constexpr std::int32_t kFirstMission = 1;
constexpr std::int32_t kLastMission = 15;
constexpr std::int32_t kSpotsPerMission = 2;
} // namespace

void LevelManager::onStarted()
{
    // These statics outlive the manager, so the last mission's spot and count must be cleared
    // before this one uses them.
    lastparking.reset();
    passenger = 0;
    const eng::Settings& stored = engine().settings();
    if (cashtext) {
        cashtext->text = std::to_string(stored.getInt(keys::kCash));
    } else {
        reportFault("LevelManager's cashtext is not set; the cash is not shown");
    }
    const std::int32_t levelno = stored.getInt(keys::kLevelNo);
    // Any other number ends the start here: the cash is already shown, but there is no briefing
    // and no spot.
    if (levelno < kFirstMission || levelno > kLastMission) {
        return;
    }
    if (objectiveDialogue) {
        objectiveDialogue->setActive(true);
    } else {
        reportFault("LevelManager's objectivedialoge is not set; no briefing shows");
    }
    SetParking(kSpotsPerMission);
}

void LevelManager::SetParking(std::int32_t num)
{
    // Set before the checks, so it holds the number asked for even when no spot is picked.
    TotalsParking = num;
    if (!parkingpos) {
        reportFault(fmt::format("SetParking({}) needs parkingpos, which is not set; no spot is picked", num));
        return;
    }
    const auto candidates = static_cast<std::int64_t>(parkingpos->children().size());
    // Checked up front, so a request is met in full or not at all. Zero passes and picks nothing.
    if (num > candidates) {
        reportFault(fmt::format("SetParking({}) needs {} candidate spots under '{}', which has {}; no spot is picked",
                                num, num, parkingpos->path(), candidates));
        return;
    }
    for (std::int32_t i = 0; i < num; ++i) {
        // Counted afresh on each pass because the pool shrinks: with 5 children the first draw
        // uses range(0, 5) and the second range(0, 4). A count kept from before the loop could
        // index past the end.
        const auto count = static_cast<int>(parkingpos->children().size());
        rand = eng::Random::range(0, count);
        eng::GameObject* spot = parkingpos->children()[static_cast<std::size_t>(rand)].get();
        spot->setActive(true);
        lastparking = spot;
        // Leaving parkingpos is what keeps a spot from being drawn twice.
        spot->setParent(nullptr, true);
        picked_.push_back(spot);
    }
}

namespace {
const eng::Registration<LevelManager> registration("LevelManager", [](eng::TypeBuilder<LevelManager>& t) {
    t.field("objectivedialoge", &LevelManager::objectiveDialogue)
        .field("rand", &LevelManager::rand)
        .field("parkingpos", &LevelManager::parkingpos)
        .field("cashtext", &LevelManager::cashtext)
        .method("SetParking", &LevelManager::SetParking);
});
} // namespace

} // namespace sniper
