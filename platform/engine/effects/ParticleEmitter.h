#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

// Puts one burst of particles into the scene's pool, from its object's
// position along its forward axis: at start (a muzzle flash, an impact or a
// splash made from a template) and whenever `Emit` is called.
class ParticleEmitter : public Component {
public:
    int count = 12;
    float speed = 2.0f;
    float speedJitter = 0.5f;
    float spread = 30.0f;
    float lifetime = 0.5f;
    float size = 0.1f;
    float endSize = 0.2f;
    Color color = Color::white();
    float gravity = 0.0f;
    bool emitOnStart = true;

    void Emit();

protected:
    void onStarted() override;
};

} // namespace eng
