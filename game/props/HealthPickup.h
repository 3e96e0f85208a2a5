#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace sniper {

// A first-aid kit: the player uses it (it is tagged "Usable") and, unless
// already at full health, is healed by `healthToAdd`.
class HealthPickup : public eng::Component {
public:
    static constexpr float kSoundVolume = 0.75f;

    eng::Transform* myTransform = nullptr;
    float healthToAdd = 25.0f;
    bool removeOnUse = true;
    eng::AudioClipRef pickupSound;
    eng::AudioClipRef fullSound;
    // The crosshair the kit's player shows while it points at the pickup.
    eng::ComponentRef<eng::Image> healthPickupReticle;

    // The kit's player sends this, as "PickUpItem", with its own object.
    void PickUpItem(eng::GameObject* user);

protected:
    void onStarted() override;

private:
    void playSound(const eng::AudioClipRef& clip) const;
};

} // namespace sniper
