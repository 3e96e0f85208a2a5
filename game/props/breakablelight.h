#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/TemplateLibrary.h"

namespace sniper {

// A light that blasts wear down; once spent it gives way to its broken
// version on its next frame.
class breakablelight : public eng::Component {
public:
    float hitpoints = 50.0f;
    eng::TemplateRef brokenobject;

    // Blasts call this through the "Damage" message; the breaking waits for the next frame.
    void Damage(float damage);

protected:
    void onFrame() override;
};

} // namespace sniper
