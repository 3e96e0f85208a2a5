/*
 * Copies the component's look into a burst, adds the object's place and forward axis as they are
 * at that moment, and hands it to the engine's particle pool. Nothing links the burst to the
 * emitter afterwards, so moving the object or changing a field affects later bursts only.
 */
#include "platform/engine/effects/ParticleEmitter.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/effects/Particles.h"

namespace eng {

void ParticleEmitter::onStarted()
{
    if (emitOnStart) {
        Emit();
    }
}

void ParticleEmitter::Emit()
{
    auto* particles = engine().subsystem<Particles>();
    if (!particles) {
        return; // an engine without effects (a bare test engine) shows nothing
    }
    ParticleBurst burst;
    // Assigns the shared base whole, so a field added to ParticleLook needs no line here, only one
    // in the registration below.
    static_cast<ParticleLook&>(burst) = *this;
    burst.position = transform().position();
    burst.direction = transform().forward();
    particles->emit(burst);
}

namespace {
const Registration<ParticleEmitter> registration("ParticleEmitter", [](TypeBuilder<ParticleEmitter>& t) {
    t.field("count", &ParticleEmitter::count)
        .field("speed", &ParticleEmitter::speed)
        .field("speedJitter", &ParticleEmitter::speedJitter)
        .field("spread", &ParticleEmitter::spread)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("size", &ParticleEmitter::size)
        .field("endSize", &ParticleEmitter::endSize)
        .field("color", &ParticleEmitter::color)
        .field("gravity", &ParticleEmitter::gravity)
        .field("emitOnStart", &ParticleEmitter::emitOnStart)
        .method("Emit", &ParticleEmitter::Emit);
});
} // namespace

} // namespace eng
