#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

// A fail volume: a human target's body ("Flesh") entering it fails the
// mission, unless the mission already has a result (a falling ragdoll must
// not turn a win into a loss).
class GameFailOnTrigger : public eng::Component {
protected:
    void onEnabled() override;
    void onDisabled() override;
    void onTriggerEntered(eng::Collider& other) override;

private:
    void resultKnown() { decided_ = true; }

    bool decided_ = false;
};

} // namespace sniper
