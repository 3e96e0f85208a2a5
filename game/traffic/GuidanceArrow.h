#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

class DrivingMission;

// At the top of the driving screen: `arrow` turns to point, as seen from
// `view` (the chase camera), at the marker the mission wants the car in
// next, and `distanceText` says how far it is in metres. `panel`, which
// holds them, hides while there is no marker to go to (a free drive, the
// drive over).
class GuidanceArrow : public eng::Component {
public:
    eng::ComponentRef<DrivingMission> mission;
    eng::ObjectRef view;
    eng::ObjectRef panel;
    eng::ObjectRef arrow;
    eng::ComponentRef<eng::Text> distanceText;

    // Degrees clockwise from straight ahead, -180 to 180, of `to` seen from
    // `from` by a viewer facing along `yaw`.
    static float bearing(const eng::Vec3& from, const eng::Vec3& to, float yaw);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void show(bool shown);
};

} // namespace sniper
