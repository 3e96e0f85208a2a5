/*
 * Gathers an animal's parts at the start and weeds out clip names it cannot play, so that the
 * per-step code needs only null and empty checks.
 */
#include "game/targets/AnimalParts.h"

#include <fmt/format.h>

#include "platform/engine/scene/Scene.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/navigation/NavMeshAgent.h"

namespace sniper {

AnimalParts findAnimalParts(const eng::Component& animal)
{
    AnimalParts parts;
    parts.anim = animal.getComponent<eng::Animation>();
    if (!parts.anim) {
        animal.reportFault("the animal has no Animation; it plays no clips");
    }
    parts.agent = animal.getComponent<eng::NavMeshAgent>();
    if (!parts.agent) {
        animal.reportFault("the animal has no NavMeshAgent; it cannot run at the player");
    }
    parts.player = animal.scene().find("FPS Player");
    if (!parts.player) {
        animal.reportFault("there is no object named 'FPS Player' to chase and bite");
    }
    return parts;
}

void checkClips(const eng::Component& owner, const eng::Animation* anim, std::initializer_list<std::string*> clips)
{
    for (std::string* clip : clips) {
        // An empty name means no clip is wanted, so it is not a fault.
        if (clip->empty()) {
            continue;
        }
        if (!anim) {
            // Cleared without a report, since both callers' start code has already reported the
            // missing Animation.
            clip->clear();
            continue;
        }
        if (!anim->clips.find(*clip)) {
            owner.reportFault(fmt::format("the animation has no clip named '{}'", *clip));
            // Writes through the pointer into the caller's field, so the name stays blank for
            // later plays.
            clip->clear();
        }
    }
}

} // namespace sniper
