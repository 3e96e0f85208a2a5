/*
 * Does the whole blast in onStarted, in one pass: it books its own removal, starts the sound, then
 * pushes and damages what it reached. Damage does not fade with distance: the default 150 takes a
 * crate's 100 to -50 at the edge as at the centre.
 */
#include "game/props/explosionForce.h"

#include "game/props/BlastWave.h"
#include "game/props/ClipRotation.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

namespace {

const eng::Registration<explosionForce> registration("explosionForce", [](eng::TypeBuilder<explosionForce>& t) {
    t.field("radius", &explosionForce::radius)
        .field("power", &explosionForce::power)
        .field("waitTime", &explosionForce::waitTime)
        .field("damage", &explosionForce::damage)
        .field("explodeSounds", &explosionForce::explodeSounds);
});

} // namespace

void explosionForce::onStarted()
{
    myaudio = getComponent<eng::AudioSource>();
    scene().destroy(gameObject(), waitTime);
    // The clip plays on this object's own source, so a waitTime shorter than the clip cuts it off.
    ClipRotation::play(*this, myaudio.get(), explodeSounds, "explodeSounds", true);

    const eng::Vec3 centre = transform().position();
    // Crates and breakable lights only subtract the damage here and break in their own onFrame, so
    // they do not remove colliders while the loop runs.
    for (eng::Collider* hit : BlastWave::reach(*this, centre, radius)) {
        BlastWave::push(*hit, power, centre, radius);
        // Walls and ground take the message too; only props answer it.
        hit->gameObject().sendMessageUpwards("Damage", damage);
    }
}

} // namespace sniper
