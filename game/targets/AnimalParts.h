#pragma once

#include <initializer_list>
#include <string>

#include "platform/engine/scene/Component.h"

namespace eng {
class Animation;
class NavMeshAgent;
} // namespace eng

namespace sniper {

// What an animal's behaviour works with, found when it starts.
struct AnimalParts {
    eng::Animation* anim = nullptr;
    eng::NavMeshAgent* agent = nullptr;
    eng::GameObject* player = nullptr;
};

// The animal's own animation player and agent, and the object named "FPS
// Player". Each one missing is reported once, here, so the steps that need
// it can leave it out quietly rather than report it fifty times a second.
AnimalParts findAnimalParts(const eng::Component& animal);

// Reports each named clip that the animation player does not have and clears
// its name, so that the steps skip it instead of failing on every play.
void checkClips(const eng::Component& owner, const eng::Animation* anim, std::initializer_list<std::string*> clips);

} // namespace sniper
