/*
 * Turns a ray hit into what the player sees and hears at the point of impact. ImpactEffects and
 * BulletMarks take the same hit but do not call each other, so a caller wanting both must call
 * both, in either order. Each ignores a hit without a collider and picks its outcome from the
 * struck object's layer or tags. They share no state, as each advances its own counter.
 */
#include "game/weapons/WeaponEffects.h"

#include <array>
#include <string_view>

#include "game/props/PlayAudioAtPos.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/effects/Decals.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

namespace {
constexpr int kFruitLayer = 9;
constexpr float kImpactVolume = 0.8f;
constexpr std::array<std::string_view, 3> kBodyTags{"Flesh", "Head", "Animal"};
// Kept apart from kBodyTags because the two lists differ: an object tagged "Head" gets the flesh
// effect, yet takesMark returns true for it unless it is on layer 9.
constexpr std::array<std::string_view, 4> kUnmarkedTags{"NoHitMark", "PickUp", "Flesh", "Water"};
} // namespace

WeaponEffects::Surface WeaponEffects::surfaceOf(const eng::GameObject& hit)
{
    for (std::string_view tag : kBodyTags) {
        if (hit.compareTag(tag)) {
            return Surface::Flesh;
        }
    }
    return Surface::Dirt;
}

bool WeaponEffects::takesMark(const eng::GameObject& hit)
{
    // The layer is tested first, so an object on it takes no mark whatever its tag.
    if (hit.layer() == kFruitLayer) {
        return false;
    }
    for (std::string_view tag : kUnmarkedTags) {
        if (hit.compareTag(tag)) {
            return false;
        }
    }
    return true;
}

void WeaponEffects::ImpactEffects(const eng::RaycastHit& hit, bool /*NpcAttack*/)
{
    if (!hit.collider) {
        return;
    }
    // Counted before the effect and sound are looked up, so a hit counts even when both are unset.
    ++impactsPlayed_;
    const bool flesh = surfaceOf(hit.collider->gameObject()) == Surface::Flesh;
    const eng::TemplateRef& effect = flesh ? fleshImpact : dirtImpact;
    if (!effect.empty()) {
        // The effect's forward points back out of the surface, towards the shooter.
        const eng::Quat facing = eng::lookRotation(hit.normal);
        if (eng::GameObject* made = scene().instantiate(effect, hit.point, facing)) {
            scene().destroy(*made, impactLife);
        }
    }
    // Tested separately from the effect, so a surface with no effect template can still sound.
    const eng::AudioClipRef& sound = flesh ? fleshSound : dirtSound;
    if (sound) {
        PlayAudioAtPos::playFor(*this, sound, hit.point, kImpactVolume, 1.0f, 1.0f);
    }
}

void WeaponEffects::BulletMarks(const eng::RaycastHit& hit)
{
    if (!hit.collider || !takesMark(hit.collider->gameObject())) {
        return;
    }
    auto* decals = engine().subsystem<eng::Decals>();
    if (!decals) {
        return;
    }
    // Counts marks handed to the decal subsystem; refused surfaces and a missing subsystem have
    // already returned.
    ++marksLeft_;
    eng::Decals::Decal mark;
    mark.position = hit.point;
    mark.normal = hit.normal;
    mark.size = markSize;
    mark.color = markColor;
    mark.spin = eng::Random::range(0.0f, 360.0f);
    decals->add(mark);
}

namespace {
// Being a namespace-scope constant, this registers the type during static initialisation; the two
// counters are left out of its fields.
const eng::Registration<WeaponEffects> registration("WeaponEffects", [](eng::TypeBuilder<WeaponEffects>& t) {
    t.field("fleshImpact", &WeaponEffects::fleshImpact)
        .field("dirtImpact", &WeaponEffects::dirtImpact)
        .field("fleshSound", &WeaponEffects::fleshSound)
        .field("dirtSound", &WeaponEffects::dirtSound)
        .field("impactLife", &WeaponEffects::impactLife)
        .field("markSize", &WeaponEffects::markSize)
        .field("markColor", &WeaponEffects::markColor);
});
} // namespace

} // namespace sniper
