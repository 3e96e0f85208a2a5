#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace sniper {

// The kit's enemy shooter: single shots with a tracer at the point its AI
// aims at, a clip that empties and reloads, and the game's fire gate.
class NPCAttack : public eng::Component {
public:
    // Seconds between shots.
    float fireRate = 1.2f;
    bool doneShooting = true;
    bool shooting = false;
    bool reloading = false;
    // Game time of the last shot.
    float shootStartTime = 0.0f;

    // Where the shots leave the gun; the character's chest without one.
    eng::ObjectRef muzzle;
    float damage = 8.0f;
    // Degrees a shot may stray from the aim: at 100 m, 1.5 degrees is 2.6 m.
    float spread = 1.5f;
    float range = 400.0f;
    std::int32_t bulletsPerClip = 6;
    float reloadTime = 2.5f;
    eng::TemplateRef tracer;
    float tracerLife = 0.08f;
    eng::AudioClipRef fireSound;

    // One fire step, called every frame of a burst.
    void Fire();
    // The point the next shots go for, kept by the AI.
    void aimAt(const eng::Vec3& point) { aimPoint_ = point; }
    std::int32_t shotsFired() const { return shotsFired_; }

protected:
    void onEnabled() override;

private:
    void shoot();
    void deliver(const eng::RaycastHit& hit, const eng::Vec3& from);
    eng::Routine reload();
    eng::Vec3 muzzlePosition() const;

    eng::Vec3 aimPoint_{0.0f};
    std::int32_t inClip_ = 0;
    std::int32_t shotsFired_ = 0;
};

} // namespace sniper
