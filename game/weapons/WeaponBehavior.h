#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace sniper {

class AnimalDamage;
class BulletMover;
class CameraKick;
class InputControl;
class WeaponEffects;

// One weapon the player can hold. The kit's handling decides when it
// fires (fire held, clip not empty, fire rate), reloads (clip empty with a
// reserve left, or a reload asked for) and whether it may zoom; the game's
// rules are the shot routine, the hit routine, the bullet camera's launch
// and the aim ray that colours the cross-hair.
class WeaponBehavior : public eng::Component {
public:
    // The bullet-camera bullet and where it leaves the gun.
    eng::TemplateRef Bullet;
    eng::ObjectRef BulletFirePos;

    bool haveWeapon = false;
    std::int32_t damage = 10;
    std::int32_t force = 2;
    // Seconds between shots.
    float fireRate = 0.5f;
    std::int32_t projectileCount = 1;
    // Degrees of spray at the hip and while zoomed.
    float spread = 2.0f;
    float zoomSpread = 0.0f;
    float range = 1000.0f;
    // Layers the shot's rays hit, as a bit mask: -5 is every layer but 2.
    std::int32_t bulletMask = -5;
    std::int32_t bulletsLeft = 5;
    std::int32_t bulletsPerClip = 5;
    std::int32_t ammo = 10;
    std::int32_t maxAmmo = 99;
    float reloadTime = 1.5f;
    bool canShoot = true;
    // Seconds the gun takes to come up after a change.
    float drawTime = 0.4f;
    eng::AudioClipRef fireSound;
    eng::AudioClipRef dryFireSound;
    eng::AudioClipRef reloadSound;
    // An object at the muzzle whose ParticleEmitter flashes at every shot.
    eng::ObjectRef muzzleFlash;
    // Degrees per second the camera kicks up during the kick clip.
    float kickPitch = 0.5f;
    bool zoomIsAllowed = true;
    float zoomFOV = 20.0f;
    // A gun that aims with a cross-hair has no scope.
    bool showAimingCrosshair = true;
    std::int32_t hitCount = 0;
    eng::Transform* myTransform = nullptr;
    // The player camera, whose transform the shot and aim rays start from.
    eng::ObjectRef mainCamTransform;
    eng::ComponentRef<WeaponEffects> WeaponEffectsComponent;

    eng::RaycastHit hit1;
    eng::ObjectRef crossHair1;

    // The latest bullet-camera bullet of this weapon: none once it is gone.
    eng::ObjectRef bullet;

    void HitObject(const eng::RaycastHit& hit, eng::Vec3 direction);
    eng::Routine FireOneShot();
    eng::Routine Reload();
    eng::Routine waitForgun();
    // For level data (an animation event or a control) to start `waitForgun`.
    void StartWaitForgun() { startRoutine("waitForgun", waitForgun()); }

    bool reloading() const { return reloading_; }
    // The aim ray, cast as the shot's own ray would be, ends on a target.
    bool onTarget() const { return onTarget_; }
    // 1 when a press now would fire; below it, how far the gun has come
    // through its fire-rate wait, its draw or its reload.
    float readiness() const;
    bool drawn() const;
    // Puts the gun down and brings it up again, as a change of weapon does.
    void draw();
    // The kit's reload request (the reload control).
    void requestReload() { reloadWanted_ = true; }
    // Whether a shot now would fail the mission 5 s later, by the mission's rule.
    static bool shotStartsFailureWait(std::int32_t level, std::int32_t ammo, std::int32_t headShotCounter);

protected:
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    InputControl* input() const;
    void handleFire(InputControl& in);
    void handleReload();
    void kick();
    void castRay(const eng::Transform& camera, bool zoomed);
    void launchBullet(const eng::RaycastHit& hit);
    // The shot that kills an animal through the scope is shown by the bullet camera.
    bool killsThroughScope(const AnimalDamage& animal) const;
    void launchBulletAtAnimal(const eng::RaycastHit& hit);
    // A bullet made from `Bullet` at `BulletFirePos`, or null with an error line.
    BulletMover* makeBullet();
    void freezeTarget(const eng::GameObject& hitObject);
    void hideScopeDuringBullet();
    eng::GameObject* crossHair();
    std::optional<eng::RaycastHit> aimRay() const;
    void showAimCue();
    void markHit(const eng::GameObject& object);
    // A bullet camera is on show: the player's presses are held off until it ends.
    static bool bulletCameraOn();
    void playSound(const eng::AudioClipRef& clip);
    void receiveReload() { requestReload(); }

    double nextFireTime_ = 0.0;
    double drawnAt_ = 0.0;
    bool reloading_ = false;
    bool reloadWanted_ = false;
    bool fireWasHeld_ = false;
    bool onTarget_ = false;
    bool heldThroughBulletCamera_ = false;
};

} // namespace sniper
