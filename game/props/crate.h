#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace sniper {

// A box that blasts wear down; once spent it bursts on its next frame into
// its debris, throwing the rigid bodies near it.
class crate : public eng::Component {
public:
    float hitpoints = 100.0f;
    eng::TemplateRef spawnobject;
    float radius = 3.0f;
    float power = 100.0f;

    // Blasts call this through the "Damage" message; the bursting waits for the next frame.
    void Damage(float damage);

protected:
    void onFrame() override;
    // What bursts out besides the debris, before the push; a box has nothing more.
    virtual void burstExtras(const eng::Vec3& /*here*/) {}
};

} // namespace sniper
