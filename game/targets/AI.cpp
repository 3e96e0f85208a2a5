/*
 * Runs a human target frame by frame: until he notices the player he moves, and afterwards he
 * alternates timed bursts of fire with timed spells of movement. `onFrame` picks the phase from
 * `attackFinished` and `phaseEnds_`, and hands over to `attackStep` or `moveStep`. Movement goes
 * through `MoveTowards`, which also consults the shared mission state. Hits come in through
 * CharacterDamage, and shots go out through NPCAttack.
 */
#include "game/targets/AI.h"

#include <cmath>

#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/NPCAttack.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fps_kit.h"

namespace sniper {

namespace {
constexpr const char* kPlayerName = "FPS Player";

// Ignores height, so a stop above or below him can still count as reached: an offset of (3, 10, 4)
// measures 5.
float flatDistance(const eng::Vec3& a, const eng::Vec3& b)
{
    const eng::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}
} // namespace

void AI::onStarted()
{
    anim_ = getComponent<eng::Animator>();
    agent_ = getComponent<eng::NavMeshAgent>();
    damage_ = getComponent<CharacterDamage>();
    attack_ = getComponent<NPCAttack>();
    if (damage_) {
        // Gives the damage component a way back to this behaviour.
        damage_->AIComponent = this;
    }
    weapons_ = scene().findComponent<PlayerWeapons>();
    player_ = scene().find(kPlayerName);
    // The result is dropped; the call records the gun in hand and its rounds as the baseline for
    // the first frame's comparison.
    gunshotHeard();
    eng::EnemySteering::show(anim_.get(), "Idle");
}

// A target without a CharacterDamage component counts as alive.
bool AI::alive() const { return !damage_ || damage_->hitPoints > 0.0f; }

void AI::MoveTowards(eng::Vec3 position)
{
    Constants& state = Constants::of(*this);
    // Opens the gate for good: once `follow` is set, a later head shot does not close it. A scene
    // can also start with it set.
    if (state.fired && state.headShotCounter == 0) {
        follow = true;
    }
    // He does not walk during a burst, nor before the gate has opened.
    if (!attackFinished || !follow) {
        return;
    }
    const float speed = noticed_ ? runSpeed : walkSpeed;
    eng::EnemySteering::moveStep(agent_.get(), anim_.get(), position, speed, arriveDistance);
}

// With the default times, a burst begun at 10 s ends at 13 s and he moves until 15.5 s. From then
// on each frame tests whether he can see his target, and he keeps moving until he can.
// `phaseEnds_` starts at 0, so the first burst needs no wait after he notices.
void AI::onFrame()
{
    if (!alive()) {
        return;
    }
    notice();
    if (noticed_ && attack_ && time().time < phaseEnds_ && !attackFinished) {
        attackStep();
        return;
    }
    if (noticed_ && attack_ && time().time >= phaseEnds_) {
        // A burst begins once the move between bursts is over and he can see his target.
        if (attackFinished && target && canSee(*target)) {
            attackFinished = false;
            phaseEnds_ = time().time + burstTime;
            attackStep();
            return;
        }
        if (!attackFinished) {
            attackFinished = true;
            phaseEnds_ = time().time + moveTime;
        }
    }
    moveStep();
}

// He notices the player when hit, when badly hurt by someone (who becomes his
// target), or when the player's gun goes off within his hearing.
void AI::notice()
{
    if (noticed_) {
        return;
    }
    // Taken before the tests below, so whoever provoked him is kept as target in preference to the
    // player.
    if (damage_ && damage_->provokedBy()) {
        target = damage_->provokedBy();
    }
    const bool hit = damage_ && damage_->hitPoints < damage_->initialHitPoints;
    eng::GameObject* player = player_.get();
    // `gunshotHeard` stands first because it must run on each call to keep its count current, even
    // when there is no player object.
    const bool heard = gunshotHeard() && player &&
                       flatDistance(player->transform().position(), transform().position()) <= hearingRange;
    if (!target && !hit && !heard) {
        return;
    }
    noticed_ = true;
    if (!target) {
        target = player; // the attack routine takes the player when it has no target
    }
}

void AI::attackStep()
{
    eng::EnemySteering::halt(agent_.get());
    if (!target) {
        return;
    }
    const eng::Vec3 at = aimPoint();
    eng::EnemySteering::turnTowards(transform(), at, turnRate * time().deltaTime);
    attack_->aimAt(at);
    // Comparing the count around `Fire` tells whether a round really left on this frame, and so
    // which animation to show.
    const std::int32_t before = attack_->shotsFired();
    attack_->Fire();
    eng::EnemySteering::show(anim_.get(), attack_->shotsFired() != before ? "Fire" : "Aim");
}

void AI::moveStep()
{
    if (const eng::GameObject* stop = nextStop()) {
        MoveTowards(stop->transform().position());
    } else {
        eng::EnemySteering::halt(agent_.get());
        eng::EnemySteering::show(anim_.get(), "Idle");
    }
}

// A goal takes precedence over the patrol; null means there is nowhere to go and he stands idle.
const eng::GameObject* AI::nextStop()
{
    if (goal) {
        return goal.get();
    }
    if (patrol.empty()) {
        return nullptr;
    }
    // Brings the index back in range should the patrol list have become shorter.
    patrolIndex_ %= patrol.size();
    const eng::GameObject* at = patrol[patrolIndex_].get();
    if (at && flatDistance(at->transform().position(), transform().position()) <= arriveDistance) {
        // Wraps round: with three stops, index 2 is followed by 0.
        patrolIndex_ = (patrolIndex_ + 1) % patrol.size();
        at = patrol[patrolIndex_].get();
    }
    return at;
}

// A shot takes a round from the gun in hand; a reload only moves rounds from
// the reserve into the clip, and a change of gun starts the count again.
bool AI::gunshotHeard()
{
    // Clip and reserve are added together: 5 + 20 is 25, a reload to 10 + 15 is still 25, and a
    // shot makes it 24. With no gun in hand the count is 0 and nothing is heard.
    WeaponBehavior* gun = weapons_ ? weapons_->current() : nullptr;
    const int rounds = gun ? gun->bulletsLeft + gun->ammo : 0;
    const bool shot = gun && gun == gun_.get() && rounds < rounds_;
    gun_ = gun;
    rounds_ = rounds;
    return shot;
}

// Casts a ray from his eyes to the aim point and asks what it strikes first. The aim point comes
// from `target`, so `who` has to be that same object, as it is in `onFrame`.
bool AI::canSee(const eng::GameObject& who) const
{
    const eng::Vec3 eye = transform().position() + eng::kUp * eyeHeight;
    const eng::Vec3 to = aimPoint() - eye;
    const float distance = glm::length(to);
    // Refusing a zero distance also protects the division that makes the ray's direction.
    if (distance > attackRange || distance <= 0.0f) {
        return false;
    }
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!world) {
        return false;
    }
    // The ray runs one unit past the aim point so that it can still reach a collider lying just
    // behind it.
    const auto hit = world->raycast(eye, to / distance, distance + 1.0f);
    if (!hit || !hit->collider) {
        return false;
    }
    // The collider may sit on a child object, such as a limb, so the parents are searched for
    // `who`.
    const eng::GameObject* seen = &hit->collider->gameObject();
    for (; seen; seen = seen->parent()) {
        if (seen == &who) {
            return true;
        }
    }
    return false;
}

// Without a target it falls back to his own position, so callers test for one first.
eng::Vec3 AI::aimPoint() const
{
    return target ? target->transform().position() + eng::kUp * aimHeight : transform().position();
}

namespace {
const eng::Registration<AI> registration("AI", [](eng::TypeBuilder<AI>& t) {
    t.field("follow", &AI::follow)
        .field("goal", &AI::goal)
        .field("patrol", &AI::patrol)
        .field("walkSpeed", &AI::walkSpeed)
        .field("runSpeed", &AI::runSpeed)
        .field("arriveDistance", &AI::arriveDistance)
        .field("hearingRange", &AI::hearingRange)
        .field("attackRange", &AI::attackRange)
        .field("burstTime", &AI::burstTime)
        .field("moveTime", &AI::moveTime)
        .field("eyeHeight", &AI::eyeHeight)
        .field("aimHeight", &AI::aimHeight)
        .field("turnRate", &AI::turnRate);
});
} // namespace

} // namespace sniper
