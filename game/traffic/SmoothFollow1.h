#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The chase camera: follows `target` from `distance` behind and `height`
// above, easing its yaw and height towards the target's, and looks at it.
// `CamBtn` asks for the next of `cameraSwitchView` on the next frame.
class SmoothFollow1 : public eng::Component {
public:
    eng::ObjectRef target;
    float distance = 15.0f;
    float height = 5.0f;
    float heightDamping = 3.0f;
    float rotationDamping = 3.0f;
    bool cameraSwitch = false;
    std::vector<eng::ObjectRef> cameraSwitchView;
    std::int32_t Switch = 0;

    void CamBtn();

protected:
    // After the frame's work, so it sees where the car ended up.
    void onAfterFrame() override;

private:
    void switchView();
};

} // namespace sniper
