#pragma once

#include <optional>

#include "platform/engine.h"

namespace eng {
class NavMeshAgent;
class PathFollower;
} // namespace eng

namespace sniper {

// Halts a path-following character while the player stands in front of it,
// by three short rays from `left`, `center` and `right` along their forward
// directions. A frame that begins with the player detected restores the
// speed, so the character is halted on every second frame.
class DetectPlayerAhead : public eng::Component {
public:
    std::optional<eng::RaycastHit> hit;
    eng::GameObject* left = nullptr;
    eng::GameObject* right = nullptr;
    eng::GameObject* center = nullptr;
    // The travel speed of the character's navigation agent when the component starts.
    float prevspeed = 0.0f;
    bool playerdetected = false;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    bool castFrom(const eng::GameObject* origin);
    void react();
    void setTravelSpeed(float speed);

    eng::NavMeshAgent* agent_ = nullptr;
    eng::PathFollower* path_ = nullptr;
};

} // namespace sniper
