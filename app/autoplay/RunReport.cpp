/*
 * Keeps score of a run by comparing the game's state from frame to frame. observe must run after
 * each frame, since it finds shots in a falling round count and hits in lives that fell or
 * vanished since its last call. sheet turns the totals into JSON, and takes its driving branch
 * once drivingBegan has been called.
 */
#include "app/autoplay/RunReport.h"

#include <algorithm>
#include <cmath>

#include "game/mission/DrivingMission.h"
#include "game/mission/TimeManager.h"
#include "game/state/Constants.h"
#include "game/targets/AnimalDamage.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"

namespace app {

namespace {

// Rounds to hundredths: 12.346 gives 12.35. The widening to double comes first, because a float's
// nearest value to 12.35 would print with a tail of stray digits.
double rounded(float seconds) { return std::round(static_cast<double>(seconds) * 100.0) / 100.0; }

} // namespace

void RunReport::observe(eng::Engine& engine)
{
    if (!engine.hasScene()) {
        return;
    }
    eng::Scene& scene = engine.scene();
    const auto* weapons = scene.findComponent<sniper::PlayerWeapons>();
    const sniper::WeaponBehavior* gun = weapons ? weapons->current() : nullptr;
    const int rounds = gun ? gun->bulletsLeft : -1;
    // Going from 5 rounds to 3 adds two shots, while a reload only raises the count and adds none.
    // A count of -1 means no gun in hand, and nothing is compared with it.
    if (rounds_ >= 0 && rounds >= 0 && rounds < rounds_) {
        shots_ += rounds_ - rounds;
    }
    rounds_ = rounds;
    // A hit is any loss of life, a civilian's one shot included.
    std::map<const void*, float> before;
    // After the swap health_ is empty and is refilled only with those present now, so whoever is
    // in before but not in health_ has left the scene.
    before.swap(health_);
    const auto watch = [&](const eng::Component& c, float life) {
        // Two deer of one herd share a path: each is told apart by itself.
        const void* key = &c;
        const auto was = before.find(key);
        // Someone seen for the first time has no earlier life to compare, so is only recorded.
        if (was != before.end() && life < was->second) {
            ++hits_;
        }
        health_[key] = life;
    };
    for (const auto* man : scene.findComponents<sniper::CharacterDamage>()) {
        watch(*man, man->hitPoints);
    }
    for (const auto* animal : scene.findComponents<sniper::AnimalDamage>()) {
        watch(*animal, animal->animalLife);
    }
    // Civilians are watched as 1 while alive and 0 once dead, so each death is one fall.
    for (const auto* person : scene.findComponents<sniper::CiviliansController>()) {
        watch(*person, person->dead() ? 0.0f : 1.0f);
    }
    // A man who dies is taken away in the frame of the shot.
    for (const auto& [key, life] : before) {
        // Those already at zero had their hit counted when the life fell, so their removal adds
        // nothing.
        if (life > 0.0f && !health_.count(key)) {
            ++hits_;
        }
    }
}

void RunReport::drivingBegan(int mission, float timeLimit)
{
    driving_ = true;
    drivingMission_ = mission;
    drivingLimit_ = timeLimit;
}

nlohmann::json RunReport::sheet(eng::Engine& engine, const std::string& result) const
{
    using sniper::Constants;
    nlohmann::json out = {{"bot", bot_}, {"seed", seed_}};
    const eng::Scene* scene = engine.hasScene() ? &engine.scene() : nullptr;
    if (driving_) {
        const auto* mission = scene ? scene->findComponent<sniper::DrivingMission>() : nullptr;
        // Without a mission in the scene the time left reads as zero, and the whole limit counts
        // as used.
        const float left = mission ? std::max(mission->timeLeft(), 0.0f) : 0.0f;
        out["mission"] = "driving " + std::to_string(drivingMission_);
        out["result"] = result == "failed" && left <= 0.0f ? "timeUp" : result;
        out["timeUsed"] = rounded(drivingLimit_ - left);
        out["timeLeft"] = rounded(left);
        out["shots"] = out["hits"] = out["headShots"] = nullptr;
        return out;
    }
    const auto* clock = scene ? scene->findComponent<sniper::TimeManager>() : nullptr;
    out["mission"] = Constants::of(engine).level;
    // The screen decides: a kill may raise completion and failure together.
    out["result"] = result;
    out["timeUsed"] = clock ? rounded(clock->levelTime - clock->timer) : 0.0;
    out["timeLeft"] = clock ? rounded(clock->timer) : 0.0;
    out["shots"] = shots_;
    out["hits"] = hits_;
    out["headShots"] = Constants::of(engine).headShotCounter;
    return out;
}

} // namespace app
