#include "game/player/FPSPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/weapons/BulletMover.h"
#include "game/state/Constants.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/fps_kit/BodyWalker.h"

namespace sniper {

namespace {

constexpr char kCrosshairName[] = "Crosshair(Clone)";
// The scope's picture; found by name only while it is on show.
constexpr char kScopeName[] = "ZoomImage";
// The input map's button that uses a pickup once more.
constexpr char kUse[] = "Use";
// A hit this strong, or health this low, brings the strong pain sound.
constexpr float kStrongPainDamage = 30.0f;
constexpr float kStrongPainHealth = 40.0f;
// Opacity of the pain flash per point of damage.
constexpr float kFlashPerDamage = 1.0f / 5.0f;
// Degrees of view jolt per point of damage, and its cap.
constexpr float kJoltPerDamage = 0.2f;
constexpr float kMaxJolt = 6.0f;
// The jolt's share that is left after one second.
constexpr float kJoltSettle = 8.0f;
constexpr float kBulletTimeReturnRate = 3.0f;
constexpr float kBulletTimeSnap = 0.05f;

} // namespace

void FPSPlayer::onStarted()
{
    // The player's start-up ends any pause left over from the scene before.
    engine().setTimeScale(1.0f);
    createCrosshair();
}

void FPSPlayer::createCrosshair()
{
    if (CrosshairGuiObj.empty()) {
        return;
    }
    CrosshairGuiObjInstance = scene().instantiate(CrosshairGuiObj, eng::Vec3(0.0f), eng::Quat(1, 0, 0, 0));
    if (CrosshairGuiObjInstance) {
        // The weapon finds it by this name, whatever the template is called.
        CrosshairGuiObjInstance->setName(kCrosshairName);
    }
}

void FPSPlayer::onFrame()
{
    hideCrosshairWhileCovered();
    easeBulletTime();
    regenerate();
    useWhatIsAimedAt();
    fadePain(time().deltaTime);
    if (deathStarted_) {
        deathFade_ = deathFadeTime > 0.0f ? std::min(1.0f, deathFade_ + time().deltaTime / deathFadeTime) : 1.0f;
    }
}

// Nothing shows the crosshair again while the bullet camera's flag stays up.
// A bullet camera of a hunt raises no flag: the crosshair goes only while
// that bullet flies, so the view along the bullet is clear. It goes while the
// scope shows too: the scope's reticle is the aim, and a crosshair over it
// hides a distant head.
void FPSPlayer::hideCrosshairWhileCovered()
{
    eng::GameObject* crosshair = CrosshairGuiObjInstance.get();
    if (!crosshair) {
        return;
    }
    if (Constants::of(*this).headShotDetect) {
        crosshair->setActive(false);
        return;
    }
    // Only a crosshair this hid comes back: others may hide it for their own reasons.
    const bool covered = BulletMover::inScene() > 0 || scene().find(kScopeName) != nullptr;
    if (covered && crosshair->activeSelf()) {
        crosshair->setActive(false);
        crosshairHiddenHere_ = true;
    } else if (!covered && crosshairHiddenHere_) {
        crosshair->setActive(true);
        crosshairHiddenHere_ = false;
    }
}

void FPSPlayer::easeBulletTime()
{
    const float scale = time().timeScale;
    if (!allowBulletTime || scale <= 0.0f || scale == 1.0f) {
        return;
    }
    float next = eng::moveTowards(scale, 1.0f, kBulletTimeReturnRate * time().deltaTime);
    if (std::abs(next - 1.0f) < kBulletTimeSnap) {
        next = 1.0f;
    }
    engine().setTimeScale(next);
}

void FPSPlayer::useWhatIsAimedAt()
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    const auto* eye = gameObject().getComponentInChildren<eng::Camera>();
    if (!world || !eye || isDead() || !(time().timeScale > 0.0f)) {
        aimedUsable_.reset();
        return;
    }
    const auto hit = world->raycast(eye->transform().position(), eye->transform().forward(), useReach);
    eng::GameObject* usable = hit && hit->collider->gameObject().compareTag("Usable") ? &hit->collider->gameObject()
                                                                                       : nullptr;
    const bool fresh = usable && usable != aimedUsable_.get();
    aimedUsable_ = usable;
    if (usable && (fresh || engine().input().buttonDown(kUse))) {
        usable->sendMessage("PickUpItem", eng::Value(&gameObject()));
    }
}

void FPSPlayer::regenerate()
{
    if (!regenerateHealth || hitPoints >= maxRegenHealth ||
        time().time <= static_cast<double>(timeLastDamaged) + healthRegenDelay) {
        return;
    }
    // The last step of a regeneration stops at the cap instead of passing it.
    HealPlayer(std::min(healthRegenRate * time().deltaTime, maxRegenHealth - hitPoints));
}

void FPSPlayer::ApplyDamage(float damage)
{
    if (isDead() || godMode) {
        return;
    }
    timeLastDamaged = static_cast<float>(time().time);
    hitPoints -= damage;
    feelPain(damage);
    if (isDead()) {
        gameObject().sendMessage("Die");
    }
}

void FPSPlayer::HealPlayer(float healAmt)
{
    if (isDead()) {
        return;
    }
    hitPoints = std::min(hitPoints + healAmt, maximumHitPoints);
}

void FPSPlayer::Die()
{
    if (deathStarted_) {
        return;
    }
    deathStarted_ = true;
    if (auto* walker = getComponent<eng::BodyWalker>()) {
        walker->setInputEnabled(false);
    }
    playSound(underwater && dieSoundUnderwater ? dieSoundUnderwater : dieSound);
}

FPSPlayer::HealthReadout FPSPlayer::healthReadout() const
{
    // Whole points, never below 0: the dead read 0 even at 0.5 health.
    const int points = hitPoints > 0.0f ? static_cast<int>(std::min(hitPoints, 1.0e9f)) : 0;
    const eng::Color color = points <= 25 ? eng::Color::red() : points <= 40 ? eng::Color::yellow() : eng::Color::white();
    return {points, color};
}

void FPSPlayer::feelPain(float damage)
{
    painFlash_ = std::clamp(std::max(painFlash_, damage * kFlashPerDamage), 0.0f, 1.0f);
    const float jolt = std::clamp(damage * kJoltPerDamage, 0.0f, kMaxJolt);
    // Knocked upwards and a little to a random side.
    painJolt_ = eng::Vec3(-jolt, eng::Random::range(-jolt, jolt) * 0.5f, 0.0f);

    if (time().time < nextPainSoundAt_) {
        return;
    }
    nextPainSoundAt_ = time().time + eng::Random::range(0.5f, 0.75f);
    ++painSoundsPlayed_;
    playSound(damage > kStrongPainDamage || hitPoints < kStrongPainHealth ? painBig : painLittle);
}

void FPSPlayer::fadePain(float dt)
{
    painFlash_ = std::max(0.0f, painFlash_ - painFadeSpeed * dt);
    painJolt_ *= std::max(0.0f, 1.0f - kJoltSettle * dt);
}

void FPSPlayer::playSound(const eng::AudioClipRef& clip)
{
    if (!clip) {
        return;
    }
    if (auto* source = getComponent<eng::AudioSource>()) {
        source->playOneShot(clip);
    }
}

namespace {
const eng::Registration<FPSPlayer> registration("FPSPlayer", [](eng::TypeBuilder<FPSPlayer>& t) {
    t.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("godMode", &FPSPlayer::godMode)
        .field("regenerateHealth", &FPSPlayer::regenerateHealth)
        .field("maxRegenHealth", &FPSPlayer::maxRegenHealth)
        .field("healthRegenDelay", &FPSPlayer::healthRegenDelay)
        .field("healthRegenRate", &FPSPlayer::healthRegenRate)
        .field("timeLastDamaged", &FPSPlayer::timeLastDamaged)
        .field("zoomed", &FPSPlayer::zoomed)
        .field("restarting", &FPSPlayer::restarting)
        .field("removePrefabRoot", &FPSPlayer::removePrefabRoot)
        .field("allowBulletTime", &FPSPlayer::allowBulletTime)
        .field("underwater", &FPSPlayer::underwater)
        .field("CrosshairGuiObj", &FPSPlayer::CrosshairGuiObj)
        .field("painLittle", &FPSPlayer::painLittle)
        .field("painBig", &FPSPlayer::painBig)
        .field("dieSound", &FPSPlayer::dieSound)
        .field("dieSoundUnderwater", &FPSPlayer::dieSoundUnderwater)
        .field("painFadeSpeed", &FPSPlayer::painFadeSpeed)
        .field("deathFadeTime", &FPSPlayer::deathFadeTime)
        .field("deathTiltAngle", &FPSPlayer::deathTiltAngle)
        .field("useReach", &FPSPlayer::useReach)
        .method("ApplyDamage", &FPSPlayer::ApplyDamage)
        .method("HealPlayer", &FPSPlayer::HealPlayer)
        .method("Die", &FPSPlayer::Die)
        .readsInput(eng::InputKind::Button, {kUse});
});
} // namespace

} // namespace sniper
