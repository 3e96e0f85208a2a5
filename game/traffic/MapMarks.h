#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"

namespace eng {
class Camera;
}

namespace sniper {

class DrivingMission;

// On a canvas over a camera's view of the town (the full map, the
// mini-map): `carMark` sits where the car is, turned the way it faces, and
// `markerMark` where the mission's next marker is. The marks show only while
// `mapCamera` is active, and the marker's only while there is one.
class MapMarks : public eng::Component {
public:
    eng::ComponentRef<DrivingMission> mission;
    eng::ComponentRef<eng::Camera> mapCamera;
    eng::ObjectRef carMark;
    eng::ObjectRef markerMark;

protected:
    void onStarted() override;
    void onAfterFrame() override;

private:
    // Puts `mark` over `world` as the camera shows it; false when the camera does not.
    bool place(eng::GameObject& mark, const eng::Vec3& world) const;
};

} // namespace sniper
