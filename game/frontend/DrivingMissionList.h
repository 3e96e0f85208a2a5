#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Text.h"

namespace eng {
class AudioSource;
}

namespace sniper {

// The short list of the fifteen driving missions: missions up to the highest
// stored "unlocklevelno" ever reached can be picked (mission 1 always); picking one stores its
// number in "levelno" and opens the driving scene. It shows the stored
// "cash", which a rewarded video on this screen adds to.
//
// Scene contract: entry k (mission k + 1) carries the Button, and its child
// "Lock" shows while the mission is locked.
class DrivingMissionList : public eng::Component {
public:
    static constexpr std::int32_t kMissions = 15;

    std::vector<eng::ObjectRef> missions;
    eng::ComponentRef<eng::Text> cashText;
    eng::AudioClipRef buttonSound;

    // `mission` counts from 1.
    void Select(int mission);
    void Back();
    bool unlocked(int mission) const;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void markLocks();
    void click();

    eng::AudioSource* audio_ = nullptr;
};

} // namespace sniper
