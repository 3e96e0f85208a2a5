#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

// The bullet-camera bullet: launched at a hit point, it moves a fixed step
// every frame (paused or not), and the first body or head collider its
// trigger meets takes the kill. Should it reach the point without meeting
// one, the collider that was shot takes the kill there, so the mission never
// waits on a bullet that cannot land. A player who chose to may tap to skip
// to the end of the flight; the kill lands all the same.
class BulletMover : public eng::Component {
public:
    bool fire = false;
    eng::Vec3 detectedPos{0.0f};
    float distance = 1000.0f;
    float d = 10000.0f;
    eng::AudioClipRef EnemyDeathSound;
    eng::TemplateRef bloodSplash;
    bool once = false;

    void BulletFire(eng::Vec3 detectedPoint);
    // The same launch, naming the collider that was shot.
    void BulletFire(eng::Vec3 detectedPoint, eng::GameObject* shotObject);
    // A launch that carries a shot at an animal: the animal's hit is
    // delivered when the bullet meets that animal or reaches the point.
    void BulletFireAtAnimal(eng::Vec3 detectedPoint, eng::GameObject& shotObject);

    // The kill a bullet delivers to a body or head: the scripted death in
    // missions 5 and 10, otherwise 1000 damage from `attacker`.
    static void deliverKill(eng::GameObject& target, const eng::Vec3& attackDir, eng::Transform* attacker);
    // The hit of an animal shot through the scope, as the shot itself would have dealt it.
    static void deliverAnimalHit(eng::GameObject& target);

    // Bullets in the running scene, for the player to clear the view while one flies.
    static int inScene() { return inScene_; }

protected:
    void onEnabled() override { ++inScene_; }
    void onDisabled() override { --inScene_; }
    void onFrame() override;
    void onTriggerEntered(eng::Collider& other) override;

private:
    void arrive();
    void land(eng::GameObject& target, const eng::Vec3& splashAt);
    bool isShotAnimal(const eng::GameObject& hit) const;
    void finishFlight();
    void drawCameraBack();
    void raiseTimeScale();
    // With the player's setting, a tap skips to the end of the flight.
    bool skipAsked() const;

    eng::ObjectRef shotObject_;
    bool carriesAnimalHit_ = false;
    long firedOnFrame_ = 0;
    static inline int inScene_ = 0;
};

} // namespace sniper
