/*
 * Turns repeated calls of a fire step into timed single shots, with flags that carry the state
 * from one call to the next. A call either shoots, waits for the interval to pass, or stands idle
 * while a reload runs. Each shot is a physics query from the muzzle to the stored aim point; its
 * result drives the tracer and the damage, and the shot that empties the clip starts the reload
 * routine, which later refills it and lets firing go on.
 */
#include "game/targets/NPCAttack.h"

#include "game/mission/MissionRules.h"
#include "game/player/FPSPlayer.h"
#include "game/state/Constants.h"
#include "game/targets/CharacterDamage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fps_kit.h"

namespace sniper {

namespace {
// Without a muzzle the shots leave from chest height.
constexpr float kChestHeight = 1.35f;
} // namespace

// Enabling the component gives a full clip, however many rounds were left before.
void NPCAttack::onEnabled() { inClip_ = bulletsPerClip; }

void NPCAttack::Fire()
{
    Constants& state = Constants::of(*this);
    // The head-shot count holds fire only on levels whose mission rules ask for it; on other
    // levels it changes nothing here.
    if (state.headShotCounter != 0 &&
        MissionRules::applies(state.level, &MissionRules::ceaseFireAfterHeadShot)) {
        return;
    }
    if (state.GameFailed) {
        return;
    }
    const float now = static_cast<float>(time().time);
    // A call made during a reload clears `shooting`, so the first call after the reload shoots at
    // once instead of waiting out fireRate.
    if (reloading) {
        shooting = false;
    } else if (!shooting) {
        shoot();
        shootStartTime = now;
        shooting = true;
        // This turns true again only at the end of a reload, so it marks a clip that was emptied
        // and refilled, not the end of one shot.
        doneShooting = false;
    } else if (now > shootStartTime + fireRate) {
        // This call only ends the wait; the shot comes with the next one. After a shot at 10.0 s
        // with fireRate 1.2, the first call past 11.2 s clears the flag and the call after it
        // fires.
        shooting = false;
    }
}

eng::Vec3 NPCAttack::muzzlePosition() const
{
    return muzzle ? muzzle->transform().position() : transform().position() + eng::kUp * kChestHeight;
}

void NPCAttack::shoot()
{
    // Without a physics world the method leaves before counting, so neither shotsFired_ nor the
    // clip changes.
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!world) {
        return;
    }
    ++shotsFired_;
    const eng::Vec3 from = muzzlePosition();
    const eng::SingleShot::Result shot = eng::SingleShot::fire(*world, from, aimPoint_, spread, range);
    eng::SingleShot::showTracer(scene(), tracer, from, shot.to, tracerLife);
    if (fireSound) {
        if (auto* source = getComponent<eng::AudioSource>()) {
            source->playOneShot(fireSound);
        }
    }
    if (shot.hit) {
        deliver(*shot.hit, from);
    }
    // With six bullets per clip, the sixth shot takes the count from 1 to 0 and starts the reload.
    // A clip size of 0 or less reloads after every shot.
    if (--inClip_ <= 0) {
        startRoutine("reload", reload());
    }
}

// A hit on the player goes to his health; one on another character is the
// kit's own damage, and counts as that character's death if it kills.
void NPCAttack::deliver(const eng::RaycastHit& hit, const eng::Vec3& from)
{
    if (!hit.collider) {
        return;
    }
    eng::GameObject& object = hit.collider->gameObject();
    // The search goes up from the collider's object, so a hit on a child collider still finds the
    // player. The return keeps one shot from being delivered twice.
    if (auto* player = object.getComponentInParent<FPSPlayer>()) {
        player->ApplyDamage(damage);
        return;
    }
    auto* character = object.getComponentInParent<CharacterDamage>();
    // A shot that meets the shooter's own body does no damage.
    if (character && &character->gameObject() != &gameObject()) {
        character->ApplyDamage(damage, glm::normalize(hit.point - from), from, &transform(), false);
    }
}

eng::Routine NPCAttack::reload()
{
    reloading = true;
    co_await eng::seconds(reloadTime);
    inClip_ = bulletsPerClip;
    reloading = false;
    doneShooting = true;
}

namespace {
const eng::Registration<NPCAttack> registration("NPCAttack", [](eng::TypeBuilder<NPCAttack>& t) {
    t.field("fireRate", &NPCAttack::fireRate)
        .field("muzzle", &NPCAttack::muzzle)
        .field("damage", &NPCAttack::damage)
        .field("spread", &NPCAttack::spread)
        .field("range", &NPCAttack::range)
        .field("bulletsPerClip", &NPCAttack::bulletsPerClip)
        .field("reloadTime", &NPCAttack::reloadTime)
        .field("tracer", &NPCAttack::tracer)
        .field("tracerLife", &NPCAttack::tracerLife)
        .field("fireSound", &NPCAttack::fireSound)
        .method("Fire", &NPCAttack::Fire);
});
} // namespace

} // namespace sniper
