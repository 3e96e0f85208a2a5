#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

class SmoothFollow1;

// Chooses what the chase camera follows among the anchors under the
// vehicle's "campos" child: 0 the default chase view, 1 the close view, 4
// the rotating view, 5 the door view, any others further chase views.
class CameraController : public eng::Component {
public:
    eng::ComponentRef<SmoothFollow1> smooth;
    std::int32_t camnum = 0;
    eng::ObjectRef campositions;
    bool rotatecam = false;

    void SetDefaultCam(eng::GameObject* vehicle);
    void CamBtnClick();
    void ResetCamPosition();
    void SetDoorCam();
    void CamPosForPassengers(eng::GameObject* obj);
    void RotateCam(eng::GameObject* vehicle);
    void cambtnpressed(eng::GameObject* obj);
    void cambtnUnpressed(eng::GameObject* obj);

protected:
    void onFrame() override;

private:
    // The vehicle's "campos", or nullptr with an error line.
    eng::GameObject* anchorsOf(eng::GameObject* vehicle, const char* operation) const;
    // Anchor `index` of `campositions`, or nullptr with an error line.
    eng::GameObject* anchor(std::int32_t index, const char* operation) const;
    void chase(eng::GameObject* target, float distance, float height, const char* operation);
    void chaseAnchor(std::int32_t index, const char* operation);
};

} // namespace sniper
