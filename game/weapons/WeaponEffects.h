#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace sniper {

// The kit's impact effects and bullet marks for the player's shots. The
// effect is chosen by the tag of what was hit: bodies ("Flesh", "Head" and
// "Animal") bleed, everything else throws up dust. Marks stay on the world's
// surfaces, not on fruit (layer 9) or on what is tagged "NoHitMark",
// "PickUp", "Flesh" or "Water".
class WeaponEffects : public eng::Component {
public:
    eng::TemplateRef fleshImpact;
    eng::TemplateRef dirtImpact;
    eng::AudioClipRef fleshSound;
    eng::AudioClipRef dirtSound;
    // Seconds an impact object stays before it is removed.
    float impactLife = 1.0f;
    float markSize = 0.12f;
    eng::Color markColor{0.05f, 0.04f, 0.03f, 0.85f};

    enum class Surface { Flesh, Dirt };
    static Surface surfaceOf(const eng::GameObject& hit);
    static bool takesMark(const eng::GameObject& hit);

    // `NpcAttack`: a shot of a kit enemy rather than the player's.
    void ImpactEffects(const eng::RaycastHit& hit, bool NpcAttack);
    void BulletMarks(const eng::RaycastHit& hit);

    int impactsPlayed() const { return impactsPlayed_; }
    int marksLeft() const { return marksLeft_; }

private:
    int impactsPlayed_ = 0;
    int marksLeft_ = 0;
};

} // namespace sniper
