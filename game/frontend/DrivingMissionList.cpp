/*
 * Offers the driving missions as a list, locks those not reached yet and starts the one picked.
 * The locks are worked out once, at start, from the highest mission reached in the store; after
 * that onFrame refreshes the cash text alone. Select asks the store again through unlocked, stores
 * the chosen number and changes the scene.
 */
#include "game/frontend/DrivingMissionList.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/frontend/FrontendSupport.h"
#include "game/state/DrivingUnlocks.h"
#include "game/state/StoredKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"

namespace sniper {

void DrivingMissionList::onStarted()
{
    audio_ = getComponent<eng::AudioSource>();
    // A wrong count is reported, but the screen goes on: markLocks runs over the entries that are
    // there.
    if (missions.size() != static_cast<std::size_t>(kMissions)) {
        reportFault(fmt::format("DrivingMissionList lists {} missions instead of {}", missions.size(), kMissions));
    }
    // Has to come before markLocks, which reads the highest mission through unlocked.
    DrivingUnlocks::keep(engine().settings()); // a store from before the highest was kept
    markLocks();
}

bool DrivingMissionList::unlocked(int mission) const
{
    // The lower bound makes 0 and negative numbers locked, whatever the store holds.
    return mission >= 1 && mission <= DrivingUnlocks::highest(engine().settings(), kMissions);
}

void DrivingMissionList::markLocks()
{
    for (std::size_t k = 0; k < missions.size(); ++k) {
        eng::GameObject* entry = missions[k].get();
        if (!entry) {
            reportFault(fmt::format("missions entry {} is not set", k));
            // One missing entry doesn't keep the later ones from being marked.
            continue;
        }
        // Entries count from 0 and missions from 1: with a highest mission of 3, entries 0 to 2
        // are open and entry 3 is the first locked one.
        const bool open = unlocked(static_cast<int>(k) + 1);
        if (auto* button = entry->getComponent<eng::Button>()) {
            button->interactable = open;
        }
        if (eng::GameObject* lock = entry->child("Lock")) {
            lock->setActive(!open);
        }
    }
}

// A rewarded video can pay while the list is open.
void DrivingMissionList::onFrame()
{
    if (cashText) {
        cashText->text = std::to_string(engine().settings().getInt(keys::kCash));
    }
}

void DrivingMissionList::Select(int mission)
{
    if (mission < 1 || mission > kMissions) {
        reportFault(fmt::format("Select({}) names no driving mission; there are {}", mission, kMissions));
        return;
    }
    if (!unlocked(mission)) {
        return; // a locked entry's button cannot be pressed; a binding from elsewhere is ignored
    }
    click();
    // Stored before the scene change is asked for, so the number is in place when the driving
    // scene starts.
    engine().settings().setInt(keys::kLevelNo, mission);
    engine().loadScene("Driving");
}

void DrivingMissionList::Back()
{
    click();
    engine().loadScene("MainMenu");
}

void DrivingMissionList::click() { playClick(*this, audio_, buttonSound); }

namespace {
const eng::Registration<DrivingMissionList> registration(
    "DrivingMissionList", [](eng::TypeBuilder<DrivingMissionList>& t) {
        t.field("missions", &DrivingMissionList::missions)
            .field("cashText", &DrivingMissionList::cashText)
            .field("buttonSound", &DrivingMissionList::buttonSound)
            .method("Select", &DrivingMissionList::Select)
            .method("Back", &DrivingMissionList::Back);
    });
} // namespace

} // namespace sniper
