#include "game/player/ElevatorCrushCollider.h"

#include "game/player/FPSPlayer.h"
#include "game/props/PlayAudioAtPos.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

namespace {

const eng::Registration<ElevatorCrushCollider> registration(
    "ElevatorCrushCollider", [](eng::TypeBuilder<ElevatorCrushCollider>& t) {
        t.field("squishSnd", &ElevatorCrushCollider::squishSnd).field("fxPlayed", &ElevatorCrushCollider::fxPlayed);
    });

} // namespace

void ElevatorCrushCollider::onCreated()
{
    // Scene files are written by hand: a crusher placed without a volume
    // gets the trigger box it needs to do anything.
    if (!getComponent<eng::Collider>()) {
        gameObject().addComponent<eng::BoxCollider>()->isTrigger = true;
    }
}

void ElevatorCrushCollider::onTriggerEntered(eng::Collider& other)
{
    eng::GameObject& entering = other.gameObject();
    if (!entering.compareTag("Player")) {
        return;
    }
    FPSPlayer* player = entering.getComponent<FPSPlayer>();
    if (!player || fxPlayed) {
        return;
    }
    // One more than the most the player can have: a certain kill.
    player->ApplyDamage(player->maximumHitPoints + 1.0f);
    if (squishSnd) {
        PlayAudioAtPos::playFor(*this, squishSnd, player->transform().position(), kSoundVolume, 1.0f, 1.0f);
    } else {
        reportFault("squishSnd is not set, so the crush is silent");
    }
    fxPlayed = true;
}

} // namespace sniper
