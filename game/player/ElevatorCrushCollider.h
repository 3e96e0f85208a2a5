#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class Collider;
} // namespace eng

namespace sniper {

// The volume under a descending elevator: a player caught in it is crushed,
// once in the crusher's life.
class ElevatorCrushCollider : public eng::Component {
public:
    static constexpr float kSoundVolume = 0.75f;

    eng::AudioClipRef squishSnd;
    // The crush has happened; it never happens again.
    bool fxPlayed = false;

protected:
    void onCreated() override;
    void onTriggerEntered(eng::Collider& other) override;
};

} // namespace sniper
