/*
 * Heals the player who uses the pickup, or plays another sound when there is nothing to heal.
 * PickUpItem is the way in: it finds the FPSPlayer on the calling object and compares its hit
 * points with the maximum. Both sounds go through PlayAudioAtPos, so they do not depend on this
 * object staying in the scene.
 */
#include "game/props/HealthPickup.h"

#include "game/player/FPSPlayer.h"
#include "game/props/PlayAudioAtPos.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/ui/Image.h"

namespace sniper {

namespace {

const eng::Registration<HealthPickup> registration("HealthPickup", [](eng::TypeBuilder<HealthPickup>& t) {
    t.field("healthToAdd", &HealthPickup::healthToAdd)
        .field("removeOnUse", &HealthPickup::removeOnUse)
        .field("pickupSound", &HealthPickup::pickupSound)
        .field("fullSound", &HealthPickup::fullSound)
        .field("healthPickupReticle", &HealthPickup::healthPickupReticle);
    t.method("PickUpItem", &HealthPickup::PickUpItem);
});

} // namespace

void HealthPickup::onStarted() { myTransform = &transform(); }

void HealthPickup::PickUpItem(eng::GameObject* user)
{
    FPSPlayer* player = user ? user->getComponent<FPSPlayer>() : nullptr;
    if (!player) {
        reportFault("PickUpItem came from an object without an FPSPlayer");
        return;
    }
    if (player->hitPoints < player->maximumHitPoints) {
        // Capping at the maximum is the player's business.
        player->HealPlayer(healthToAdd);
        // A pickup may have no sound; without this test PlayClipAt would report a missing clip.
        if (pickupSound) {
            playSound(pickupSound);
        }
        // With removeOnUse off the pickup stays and heals again at the next use below the maximum.
        if (removeOnUse) {
            scene().destroy(gameObject());
        }
    } else if (fullSound) {
        playSound(fullSound);
    }
}

void HealthPickup::playSound(const eng::AudioClipRef& clip) const
{
    PlayAudioAtPos::playFor(*this, clip, transform().position(), kSoundVolume, 1.0f, 1.0f);
}

} // namespace sniper
