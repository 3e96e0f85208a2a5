#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace sniper {

// A barrel that blasts wear down; once spent it bursts on its next frame
// into its debris and a blast of its own, throwing the rigid bodies near it.
class explosive : public eng::Component {
public:
    float hitpoints = 100.0f;
    eng::TemplateRef spawnobject;
    eng::TemplateRef explosion;
    float radius = 3.0f;
    float power = 100.0f;

    // Blasts call this through the "Damage" message; the bursting waits for the next frame.
    void Damage(float damage);

protected:
    void onFrame() override;
};

} // namespace sniper
