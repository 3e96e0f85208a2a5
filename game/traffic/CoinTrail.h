#pragma once

#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

class DrivingMission;

// The spinning coins are the way to the next marker: this object's
// children are laid along the shortest way down the streets from the car to
// the marker, `spacing` metres apart from `lead` metres ahead, and each one
// the car drives through vanishes with `chime`. They pay nothing (the
// mission's cash is the results' alone). A new marker, or a car that has
// left the way by `strayDistance`, lays them afresh from where it is.
class CoinTrail : public eng::Component {
public:
    eng::ComponentRef<DrivingMission> mission;
    std::vector<eng::ObjectRef> roads;
    eng::AudioClipRef chime;
    float spacing = 10.0f;
    float lead = 12.0f;
    // Coins stop this short of the marker, which shows itself.
    float shortOfMarker = 6.0f;
    float pickRadius = 3.5f;
    float strayDistance = 20.0f;

    // Points `spacing` apart along `way`, from `lead` in, ending `shortOf` before its end.
    static std::vector<eng::Vec3> along(const std::vector<eng::Vec3>& way, float lead, float spacing, float shortOf);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void lay(const eng::GameObject* marker);
    void collect();
    float awayFromWay(const eng::Vec3& at) const;

    const eng::GameObject* laidFor_ = nullptr;
    bool laid_ = false;
    std::vector<eng::Vec3> way_;
};

} // namespace sniper
