#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

class InputControl;

// Turns the gun holder after the player's aim input, smoothed the same at
// any frame rate, within angle limits, never rolled. On the desktop the mouse
// turns the view through the kit's look; the holder takes the same turn, so
// the gun stays on the view whichever way the player aims.
class GunRotation : public eng::Component {
public:
    eng::ComponentRef<InputControl> InputComponent;
    eng::ObjectRef playerObj;
    float sensitivity = 4.0f;
    float sensitivityAmt = 4.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -85.0f;
    float maximumY = 85.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float smoothSpeed = 0.35f;
    eng::Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Transform* myTransform = nullptr;
    float recoilX = 0.0f;
    float recoilY = 0.0f;

    // The angle reduced modulo 360 with its sign kept, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    // The zoom's share of the normal field of view (1 without a zoom).
    float zoomShare() const;
    eng::Vec2 mouseTurn() const;
};

} // namespace sniper
