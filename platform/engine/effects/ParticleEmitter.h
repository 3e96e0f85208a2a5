#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/effects/ParticleLook.h"

namespace eng {

// Puts one burst of particles into the scene's pool, from its object's
// position along its forward axis: at start (a muzzle flash, an impact or a
// splash made from a template) and whenever `Emit` is called.
class ParticleEmitter : public Component, public ParticleLook {
public:
    ParticleEmitter() { count = 12; }

    bool emitOnStart = true;

    void Emit();

protected:
    void onStarted() override;
};

} // namespace eng
