/*
 * Runs one gun from input to result: each frame it considers a reload, then a shot, then updates
 * the aiming cue. A shot casts its rays at once, and HitObject sorts what they meet by layer and
 * tag into pushes, damage, effects and mission state. A kill meant for the bullet camera is handed
 * to a BulletMover, and while one is in the scene no gun fires. Reloading, drawing and the time
 * between shots meet in reloading_, drawnAt_ and nextFireTime_, which handleReload and handleFire
 * both check before they act.
 */
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/mission/MissionRules.h"
#include "game/hud/AimCue.h"
#include "game/hud/HitMarker.h"
#include "game/weapons/BulletMover.h"
#include "game/weapons/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/KitLookups.h"
#include "game/weapons/WeaponEffects.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "game/targets/CharacterDamage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Image.h"
#include "platform/fps_kit.h"

namespace sniper {

namespace {
constexpr char kMainCamera[] = "Main Camera";
constexpr char kCrosshair[] = "Crosshair(Clone)";
constexpr char kZoomImage[] = "ZoomImage";
constexpr char kKickClip[] = "CameraKick";
constexpr int kBreakableLayer = 1;
constexpr int kFruitLayer = 9;
constexpr int kCharacterLayer = 13;
constexpr int kPropLayer = 19;
constexpr float kAimRayLength = 2000.0f;
constexpr float kAnimalHitDamage = 2.0f;
constexpr float kFailureWait = 5.0f;
// No reload refills the clip this soon after the mission loads.
constexpr double kReloadLockout = 2.0;
constexpr float kGunChangeHold = 2.0f;

// The first of the kit's props on the object that takes damage, by the hit's
// layer (the breakable props are the light and the crate). Props the level
// does not use are simply not found.
void damageProp(eng::GameObject& object, std::initializer_list<const char*> kinds, float amount)
{
    // The order of `kinds` decides: an object with two of these props is damaged once, through the
    // first one found. The call goes by method name, so the prop types need not be known here.
    for (const char* kind : kinds) {
        if (eng::Component* prop = object.getComponent(kind)) {
            prop->callMethod("Damage", amount);
            return;
        }
    }
}
// What the on-target cue and the hit marker stand for: a body, a head or an animal.
bool isTarget(const eng::GameObject& object)
{
    return object.compareTag("Flesh") || object.compareTag("Head") || object.compareTag("Animal");
}

// Bodies lie about after a kill: only a hit that can still count is marked.
bool isLivingTarget(const eng::GameObject& object)
{
    if (!isTarget(object)) {
        return false;
    }
    // An animal is judged by its own death flag, before any CharacterDamage is looked for.
    if (const auto* animal = object.getComponentInParent<AnimalAiCollider>()) {
        return !animal->animalDie;
    }
    const auto* character = object.getComponentInParent<CharacterDamage>();
    // A target without a CharacterDamage has no hit points to run out, so it counts as living.
    return !character || character->hitPoints > 0.0f;
}
} // namespace

// Looks at the reserve alone, not at the rounds in the clip. With a reserve of 0 and one head shot
// made, Fails answers true and FailsWithoutHeadShot answers false; a level without rules never
// fails this way.
bool WeaponBehavior::shotStartsFailureWait(std::int32_t level, std::int32_t reserve, std::int32_t headShots)
{
    const MissionRules* rules = MissionRules::of(level);
    switch (rules ? rules->emptyReserve : EmptyReserve::NeverFails) {
    case EmptyReserve::Fails:
        return reserve == 0;
    case EmptyReserve::FailsWithoutHeadShot:
        return reserve == 0 && headShots == 0;
    case EmptyReserve::NeverFails:
        break;
    }
    return false;
}

void WeaponBehavior::onStarted()
{
    myTransform = &transform();
    if (eng::GameObject* camera = scene().find(kMainCamera)) {
        mainCamTransform = camera;
    } else {
        reportFault("there is no 'Main Camera' to shoot from");
    }
    if (!WeaponEffectsComponent) {
        WeaponEffectsComponent = gameObject().getComponentInParent<WeaponEffects>();
    }
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. An
    // ammo of 50 with a maxAmmo of 30 becomes 30; a negative maxAmmo gives 0.
    ammo = std::clamp(ammo, 0, std::max(0, maxAmmo));
    bulletsLeft = std::clamp(bulletsLeft, 0, std::max(0, bulletsPerClip));
    // Looked up now, and again whenever it is needed, since the player may make it later.
    crossHair1 = scene().find(kCrosshair);
}

void WeaponBehavior::onEnabled()
{
    // Subscribed only while enabled, so that a disabled gun takes no reload request. The pair must
    // stay matched, because the event is given a pointer to this component.
    EventManager::Reload.subscribe<&WeaponBehavior::receiveReload>(this);
}

void WeaponBehavior::onDisabled()
{
    EventManager::Reload.unsubscribe<&WeaponBehavior::receiveReload>(this);
    // The stopped routine never reaches its own last line, so the flag is cleared here; left set,
    // it would block reloading and firing once the gun is enabled again. A reload cut short moves
    // no rounds, as they are counted after the wait.
    reloading_ = false;
    reloadWanted_ = false;
    stopRoutine("Reload");
}

InputControl* WeaponBehavior::input() const { return gameObject().getComponentInParent<InputControl>(); }

bool WeaponBehavior::drawn() const { return time().time >= drawnAt_; }

void WeaponBehavior::draw() { drawnAt_ = time().time + drawTime; }

bool WeaponBehavior::bulletCameraOn() { return BulletMover::inScene() > 0; }

void WeaponBehavior::onFrame()
{
    InputControl* in = input();
    const FPSPlayer* player = in ? in->FPSPlayerComponent.get() : nullptr;
    if (!player || player->isDead() || player->restarting || !(time().timeScale > 0.0f) || bulletCameraOn()) {
        // The hold is tracked while firing is blocked, and a latched press is dropped, so that
        // neither turns into a shot on the first free frame.
        fireWasHeld_ = in && in->fireHold;
        if (in) {
            in->firePress = false;
            // Fire held through the bullet camera (a tap to skip it, say) is no shot afterwards.
            heldThroughBulletCamera_ = heldThroughBulletCamera_ || (in->fireHold && bulletCameraOn());
        }
        showAimCue();
        return;
    }
    handleReload();
    handleFire(*in);
    // The cue comes last, so that it reads the clip and the fire time as this frame's handlers
    // left them.
    showAimCue();
}

void WeaponBehavior::handleReload()
{
    // A wanted reload is not forgotten here: reloadWanted_ stays set until the gun is ready, and
    // is then used up whether or not there is anything to load.
    if (reloading_ || !drawn() || time().time < nextFireTime_) {
        return;
    }
    // An empty clip reloads unasked as long as the reserve has rounds; a partly used one waits for
    // a request.
    const bool empty = bulletsLeft <= 0 && ammo > 0;
    const bool asked = reloadWanted_ && bulletsLeft < bulletsPerClip && ammo > 0;
    reloadWanted_ = false;
    if (empty || asked) {
        startRoutine("Reload", Reload());
    }
}

// A press latched since the last frame fires even when it was let go again
// before this one: a quick tap or click is a shot, not lost between frames.
void WeaponBehavior::handleFire(InputControl& in)
{
    const bool pressed = in.firePress || (in.fireHold && !fireWasHeld_);
    in.firePress = false;
    fireWasHeld_ = in.fireHold;
    // The block lasts as long as the same hold: letting go ends it, and so does a fresh press.
    heldThroughBulletCamera_ = heldThroughBulletCamera_ && in.fireHold && !pressed;
    if (heldThroughBulletCamera_) {
        return;
    }
    // Holding fire is enough to pass, so a held gun goes on shooting, once every fireRate seconds.
    if (!(in.fireHold || pressed) || reloading_ || !drawn() || time().time < nextFireTime_) {
        return;
    }
    if (bulletsLeft <= 0) {
        // The dry sound needs a fresh press, or a held trigger would repeat it every frame.
        if (pressed) {
            playSound(dryFireSound);
        }
        return;
    }
    // Set before the shot starts, so that the next frame already finds the gun waiting: with a
    // fireRate of 0.5, a shot at 10.0 allows the next at 10.5.
    nextFireTime_ = time().time + fireRate;
    startRoutine("FireOneShot", FireOneShot());
}

// Plays the shot and casts its rays without waiting, then stays alive only if the shot may have
// lost the mission.
eng::Routine WeaponBehavior::FireOneShot()
{
    Constants& state = Constants::of(*this);
    state.fired = true;
    if (!canShoot) {
        co_return;
    }
    playSound(fireSound);
    if (eng::GameObject* muzzle = muzzleFlash.get()) {
        if (auto* flash = muzzle->getComponent<eng::ParticleEmitter>()) {
            flash->Emit();
        }
    }
    kick();
    // One round per shot, however many projectiles it casts. hitCount restarts with it, because
    // HitObject allows one bleeding impact per shot.
    --bulletsLeft;
    hitCount = 0;
    if (eng::GameObject* camera = mainCamTransform.get()) {
        const FPSPlayer* player = input() ? input()->FPSPlayerComponent.get() : nullptr;
        const bool zoomed = player && player->zoomed;
        for (int i = 0; i < projectileCount; ++i) {
            castRay(camera->transform(), zoomed);
        }
    }
    // This has to follow the rays, since it is a hit among them that sets `bullet`.
    hideScopeDuringBullet();
    if (!shotStartsFailureWait(state.level, ammo, state.headShotCounter)) {
        co_return;
    }
    co_await eng::seconds(kFailureWait);
    // Read after the wait, so that a deciding hit flagged within those five seconds still prevents
    // the failure.
    if (!state.headShotDetect) {
        EventManager::GameFailed.raise();
    }
}

void WeaponBehavior::castRay(const eng::Transform& camera, bool zoomed)
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!world) {
        return;
    }
    const eng::Vec3 direction = eng::sprayDirection(camera.rotation(), zoomed ? zoomSpread : spread);
    // Ignoring trigger volumes lets a shot pass through detection zones. aimRay uses the same
    // origin, range, mask and trigger rule, so a change to one belongs in the other.
    const auto hit = world->raycast(camera.position(), direction, range,
                                    static_cast<eng::LayerMask>(bulletMask), eng::QueryTriggers::Ignore);
    if (hit) {
        HitObject(*hit, direction);
    }
}

void WeaponBehavior::kick()
{
    eng::GameObject* camera = scene().find(kMainCamera);
    if (!camera) {
        return;
    }
    auto* clips = camera->getComponent<eng::Animation>();
    auto* cameraKick = camera->getComponent<CameraKick>();
    // The pitch is set only if the clip starts, because CameraKick clears it when no clip plays.
    // With a kickPitch of 2, a frame of 1/60 second turns the view by 2 / 60 * 75 = 2.5 degrees
    // upwards.
    if (clips && cameraKick && clips->play(kKickClip)) {
        // Up is a turn about the negative right axis.
        cameraKick->CameraPitchAmt = -kickPitch;
    }
}

void WeaponBehavior::hideScopeDuringBullet()
{
    if (!bullet) {
        return;
    }
    if (eng::GameObject* scope = scene().find(kZoomImage)) {
        scope->setActive(false);
    }
}

// The numbered steps are separate tests, not alternatives: a head on the character layer passes
// through the layer step, the head step and the surface step. Their order matters, because the
// head step looks at `bullet`, which the layer step may have set.
void WeaponBehavior::HitObject(const eng::RaycastHit& hit, eng::Vec3 direction)
{
    Constants& state = Constants::of(*this);
    if (!hit.collider) {
        return;
    }
    eng::GameObject& object = hit.collider->gameObject();
    // Asked before any damage is dealt; afterwards, the hit that kills would find its target dead
    // and go unmarked.
    if (isLivingTarget(object)) {
        markHit(object);
    }

    // 1. A loose body is pushed.
    if (hit.rigidbody && hit.rigidbody->useGravity && !hit.rigidbody->isKinematic) {
        // With a physics step of 0.02 the divisor is 2 and the impulse is half of `force`; with
        // 0.01 it is all of it.
        hit.rigidbody->addForceAtPosition(direction * (static_cast<float>(force) / (eng::Time::fixedDeltaTime * 100.0f)),
                                          hit.point, eng::ForceMode::Impulse);
    }

    // 2. By the layer of what was hit.
    const float amount = static_cast<float>(damage);
    switch (object.layer()) {
    case kBreakableLayer:
        damageProp(object, {"breakablelight", "crate"}, amount);
        break;
    case kFruitLayer:
        damageProp(object, {"FallingFruit"}, amount);
        break;
    case kCharacterLayer:
        if (auto* character = object.getComponentInParent<CharacterDamage>()) {
            // The last enemy gets the bullet camera: with totalEnemies 5 this is true once
            // killCounter is 4. The bullet then carries the kill, so no damage is applied here,
            // while earlier enemies take theirs at once.
            if (state.killCounter == state.totalEnemies - 1) {
                // Flagged at the hit, not at the landing, so that a shot that used the last
                // reserve does not fail the mission while its bullet is in flight.
                state.headShotDetect = true;
                launchBullet(hit);
                freezeTarget(object, character->gameObject());
            } else {
                const eng::Vec3 from = mainCamTransform ? mainCamTransform->transform().position() : eng::Vec3(0.0f);
                character->ApplyDamage(amount, direction, from, myTransform, true);
            }
        }
        if (object.compareTag("Human")) {
            if (eng::Component* civilian = object.getComponent("CiviliansController")) {
                civilian->callMethod("Death");
            }
        }
        break;
    case kPropLayer:
        damageProp(object, {"breakablelight", "crate", "explosive", "mine"}, amount);
        break;
    default:
        break;
    }

    // 3. Animals take the same two points from any gun.
    if (object.compareTag("Animal")) {
        auto* ai = object.getComponentInParent<AnimalAiCollider>();
        // A dead animal gives no impact from this step and takes no further damage.
        if (ai && !ai->animalDie) {
            if (WeaponEffectsComponent) {
                WeaponEffectsComponent->ImpactEffects(hit, false);
            }
            if (auto* animal = object.getComponentInParent<AnimalDamage>()) {
                // Either the bullet carries the hit or it is dealt here, never both.
                if (killsThroughScope(*animal)) {
                    launchBulletAtAnimal(hit);
                } else {
                    animal->AnimalDamaged(kAnimalHitDamage);
                }
            }
        }
    }

    // 4. A head shot.
    if (object.compareTag("Head")) {
        if (MissionRules::applies(state.level, &MissionRules::scriptedTarget)) {
            launchBullet(hit);
            state.headShotDetect = true;
        }
        if (!bullet) {
            EventManager::HeadShotFire.raise();
        }
        // shotStartsFailureWait gets this count after the rays are cast, so a head shot counts for
        // the very shot that made it.
        ++state.headShotCounter;
        eng::Log::info("head detected   ");
        if (WeaponEffectsComponent) {
            WeaponEffectsComponent->ImpactEffects(hit, false);
        }
    }

    // 5. The surface: one bleeding impact per shot on bodies, dust and a mark elsewhere.
    if (!object.compareTag("Flesh")) {
        if (WeaponEffectsComponent) {
            WeaponEffectsComponent->ImpactEffects(hit, false);
            WeaponEffectsComponent->BulletMarks(hit);
        }
    } else if (++hitCount == 1 && WeaponEffectsComponent) {
        // A shot of eight projectiles that all meet flesh raises hitCount to 8 but shows one
        // impact.
        WeaponEffectsComponent->ImpactEffects(hit, false);
    }
}

bool WeaponBehavior::killsThroughScope(const AnimalDamage& animal) const
{
    const InputControl* in = input();
    const FPSPlayer* player = in ? in->FPSPlayerComponent.get() : nullptr;
    // Asks whether this hit would be the last one: an animalLife of 2 leaves 0 and qualifies, 3
    // leaves 1 and does not. A gun with showAimingCrosshair set does not get the animal bullet.
    return !showAimingCrosshair && player && player->zoomed && animal.animalLife - kAnimalHitDamage <= 0.0f;
}

void WeaponBehavior::launchBulletAtAnimal(const eng::RaycastHit& hit)
{
    eng::GameObject& target = hit.collider->gameObject();
    BulletMover* mover = makeBullet();
    // makeBullet has already reported the fault; the hit is delivered straight away, so the animal
    // is still struck.
    if (!mover) {
        BulletMover::deliverAnimalHit(target);
        return;
    }
    bullet = &mover->gameObject();
    mover->BulletFireAtAnimal(hit.point, target);
}

// Returns a bullet ready to be launched, or null after reporting why there is none. On null the
// caller must deliver the hit itself, as launchBullet and launchBulletAtAnimal do.
BulletMover* WeaponBehavior::makeBullet()
{
    eng::GameObject* made = nullptr;
    if (const eng::GameObject* from = BulletFirePos.get(); from && !Bullet.empty()) {
        made = scene().instantiate(Bullet, from->transform().position(), from->transform().rotation());
    }
    auto* mover = made ? made->getComponent<BulletMover>() : nullptr;
    if (!mover) {
        // Without a bullet to carry it, the hit is delivered now: the mission must not hang.
        reportFault(Bullet.empty() || !BulletFirePos
                        ? "Bullet or BulletFirePos is not set; the kill is applied at once"
                        : fmt::format("the bullet template '{}' has no BulletMover; the kill is applied at once",
                                      Bullet.name));
        // An object made from a template without a BulletMover would never be launched, so it is
        // removed again.
        if (made) {
            scene().destroy(*made);
        }
    }
    return mover;
}

void WeaponBehavior::launchBullet(const eng::RaycastHit& hit)
{
    eng::GameObject& target = hit.collider->gameObject();
    BulletMover* mover = makeBullet();
    if (!mover) {
        BulletMover::deliverKill(target, hit.point, myTransform);
        return;
    }
    // Remembered for the rest of the shot: the head step holds back HeadShotFire and
    // hideScopeDuringBullet clears the scope while this is set.
    bullet = &mover->gameObject();
    mover->BulletFire(hit.point, &target);
}

// The whole target stands still under the bullet camera, whatever part the
// bullet hit: a body collider has no children to find the rig's animator
// by, so the clips and animators are looked for from the part hit up and
// through the whole target.
void WeaponBehavior::freezeTarget(const eng::GameObject& hitObject, const eng::GameObject& target)
{
    if (auto* clips = hitObject.getComponentInParent<eng::Animation>()) {
        clips->stop();
    }
    for (auto* clips : target.getComponentsInChildren<eng::Animation>(true)) {
        clips->stop();
    }
    // The AI and the agent are destroyed rather than paused, so the target does not walk on later;
    // the animators are only switched off.
    if (eng::Component* ai = componentInParentNamed(hitObject, "AI")) {
        scene().destroy(*ai);
    }
    if (auto* agent = hitObject.getComponentInParent<eng::NavMeshAgent>()) {
        scene().destroy(*agent);
    }
    if (auto* animator = hitObject.getComponentInParent<eng::Animator>()) {
        animator->setEnabled(false);
    }
    for (auto* animator : target.getComponentsInChildren<eng::Animator>(true)) {
        animator->setEnabled(false);
    }
}

eng::GameObject* WeaponBehavior::crossHair()
{
    // The player makes the cross-hair at its start, which may come after this weapon's.
    if (!crossHair1) {
        crossHair1 = scene().find(kCrosshair);
    }
    return crossHair1.get();
}

// The aim ray of every physics step, kept in `hit1`. The cue no longer
// reads it: it follows the shot's own ray, cast in the frame (below).
void WeaponBehavior::onPhysicsStep()
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    const eng::GameObject* camera = mainCamTransform.get();
    if (!world || !camera) {
        return;
    }
    // This ray has its own fixed length and no layer mask. On a miss hit1 keeps the earlier hit,
    // so it may be out of date.
    if (const auto hit = world->raycast(camera->transform().position(), camera->transform().forward(), kAimRayLength)) {
        hit1 = *hit;
    }
}

// The shot's own ray without its spray: the same length, layers and
// colliders (no trigger volumes), cast from the view as this frame's shot
// would be, so the cue never promises a hit that a tree, a rock or an
// animal's detection volume would stop, nor one the view has already left.
std::optional<eng::RaycastHit> WeaponBehavior::aimRay() const
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    const eng::GameObject* camera = mainCamTransform.get();
    if (!world || !camera) {
        return std::nullopt;
    }
    // Straight along the view, without the spread, so with a wide spread single projectiles can
    // still land beside what the cue shows.
    return world->raycast(camera->transform().position(), camera->transform().forward(), range,
                          static_cast<eng::LayerMask>(bulletMask), eng::QueryTriggers::Ignore);
}

// How far the gun is towards its next shot, from 0 to 1. The slower of the two waits decides, and
// a reload or an empty clip gives 0.
float WeaponBehavior::readiness() const
{
    if (reloading_ || bulletsLeft <= 0) {
        return 0.0f;
    }
    const double now = time().time;
    // With a fireRate of 2 and a shot 0.5 seconds ago, 1.5 seconds remain and the share is 1 - 1.5
    // / 2 = 0.25. A rate of 0 counts as ready and avoids the division.
    const float sinceShot =
        fireRate > 0.0f ? static_cast<float>(1.0 - (nextFireTime_ - now) / static_cast<double>(fireRate)) : 1.0f;
    const float sinceDraw =
        drawTime > 0.0f ? static_cast<float>(1.0 - (drawnAt_ - now) / static_cast<double>(drawTime)) : 1.0f;
    // Long after a shot or a draw the shares grow far beyond 1, hence the clamp.
    return std::clamp(std::min(sinceShot, sinceDraw), 0.0f, 1.0f);
}

void WeaponBehavior::showAimCue()
{
    const auto hit = aimRay();
    // Goes by tag alone, so a body already dead still counts for the cue, unlike the hit marker,
    // which asks isLivingTarget.
    onTarget_ = hit && isTarget(hit->collider->gameObject());
    eng::GameObject* cross = crossHair();
    AimCue::show(cross ? cross->getComponentInChildren<eng::Image>(true) : nullptr, scene().find(kZoomImage),
                 onTarget_, readiness());
}

void WeaponBehavior::markHit(const eng::GameObject& object)
{
    eng::GameObject* marker = scene().find(HitMarker::kName);
    if (auto* hitMarker = marker ? marker->getComponent<HitMarker>() : nullptr) {
        hitMarker->Show(object.compareTag("Head"));
    }
}

eng::Routine WeaponBehavior::Reload()
{
    // Raised before the lockout test, so the zoom is released even when no reload follows.
    EventManager::ZoomReleased.raise();
    if (time().timeSinceLevelLoad < kReloadLockout) {
        // Moves the next attempt on by fireRate; without it an empty clip would start this routine
        // again on every frame of the lockout. Firing waits just as long.
        nextFireTime_ = time().time + fireRate;
        co_return;
    }
    reloading_ = true;
    playSound(reloadSound);
    co_await eng::seconds(reloadTime);
    const std::int32_t wanted = std::max(0, bulletsPerClip - bulletsLeft);
    // A clip of 10 with 3 left wants 7; a reserve of 5 gives only 5, leaving 8 in the clip and 0
    // in reserve. The total stays the same.
    const std::int32_t moved = std::min(wanted, ammo);
    bulletsLeft += moved;
    ammo -= moved;
    reloading_ = false;
}

// Imitates a held gun-change input: pressed now, released two seconds later.
eng::Routine WeaponBehavior::waitForgun()
{
    EventManager::GunChangePressed.raise();
    co_await eng::seconds(kGunChangeHold);
    EventManager::GunChangeReleased.raise();
}

void WeaponBehavior::playSound(const eng::AudioClipRef& clip)
{
    if (!clip) {
        return;
    }
    if (auto* source = getComponent<eng::AudioSource>()) {
        source->playOneShot(clip);
    }
}

namespace {
// The name waitForgun is bound to StartWaitForgun, not to the routine of that name, so a caller by
// name goes through the starter.
const eng::Registration<WeaponBehavior> registration("WeaponBehavior", [](eng::TypeBuilder<WeaponBehavior>& t) {
    t.field("Bullet", &WeaponBehavior::Bullet)
        .field("BulletFirePos", &WeaponBehavior::BulletFirePos)
        .field("haveWeapon", &WeaponBehavior::haveWeapon)
        .field("damage", &WeaponBehavior::damage)
        .field("force", &WeaponBehavior::force)
        .field("fireRate", &WeaponBehavior::fireRate)
        .field("projectileCount", &WeaponBehavior::projectileCount)
        .field("spread", &WeaponBehavior::spread)
        .field("zoomSpread", &WeaponBehavior::zoomSpread)
        .field("range", &WeaponBehavior::range)
        .field("bulletMask", &WeaponBehavior::bulletMask)
        .field("bulletsLeft", &WeaponBehavior::bulletsLeft)
        .field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
        .field("ammo", &WeaponBehavior::ammo)
        .field("maxAmmo", &WeaponBehavior::maxAmmo)
        .field("reloadTime", &WeaponBehavior::reloadTime)
        .field("canShoot", &WeaponBehavior::canShoot)
        .field("drawTime", &WeaponBehavior::drawTime)
        .field("fireSound", &WeaponBehavior::fireSound)
        .field("dryFireSound", &WeaponBehavior::dryFireSound)
        .field("reloadSound", &WeaponBehavior::reloadSound)
        .field("muzzleFlash", &WeaponBehavior::muzzleFlash)
        .field("kickPitch", &WeaponBehavior::kickPitch)
        .field("zoomIsAllowed", &WeaponBehavior::zoomIsAllowed)
        .field("zoomFOV", &WeaponBehavior::zoomFOV)
        .field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair)
        .field("WeaponEffectsComponent", &WeaponBehavior::WeaponEffectsComponent)
        .field("crossHair1", &WeaponBehavior::crossHair1)
        .method("waitForgun", &WeaponBehavior::StartWaitForgun);
});
} // namespace

} // namespace sniper
