#pragma once

#include <optional>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace eng {
class Animation;
class NavMeshAgent;
} // namespace eng

namespace sniper {

// The moves both animal behaviours share. Each takes what the behaviour
// found when it started; a part that is missing was reported then, so the
// move quietly leaves that part out.
namespace animal_steps {

// Plays `clip` unless there is no animation player or no clip name.
void play(eng::Animation* anim, const std::string& clip);

// Runs at the player: the agent goes on, towards where the player stands now.
void chase(eng::NavMeshAgent* agent, eng::Animation* anim, const eng::GameObject* player,
           const std::string& runAnim);

// Walks straight ahead at `speed` units per second of game time, turning a
// little in every step while an obstacle tagged "NoHitMark" is ahead.
void wander(eng::Component& animal, eng::Animation* anim, const std::string& runAnim, float speed,
            std::optional<eng::RaycastHit>& hit);

// Stops the agent where it is, if there is one.
void halt(eng::NavMeshAgent* agent);

// The game time the bite rules count in.
float gameTime(const eng::Component& c);

// Turns the animal to face the player and takes `damage` from the player's health.
void bite(eng::Component& animal, eng::GameObject* player, float damage);

} // namespace animal_steps

} // namespace sniper
