#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// Turns the one mission scene into the mission the player chose: targets,
// the player's start, the mission's group of targets, then a frozen clock
// half a second later so the objective screen can be read, unless the
// player has already closed it.
class GameController : public eng::Component {
public:
    // One start marker per mission, index level - 1: its position becomes the
    // player's and its rotation the camera's.
    std::vector<eng::ObjectRef> playerPositions;
    // One inactive group of targets per mission, index level - 1.
    std::vector<eng::ObjectRef> levelEnemies;
    eng::ObjectRef fps;
    eng::ObjectRef fpsCamera;

    void StopTime();

protected:
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void resetCounters();
    void loadTargets();
    void placePlayer(const eng::GameObject& start);
    void aimCamera(const eng::GameObject& start);
    void wakeTargets(std::size_t index);
    void enableLook();
    // OK within the first half second: the clock it set going must not stop.
    void briefingClosed();
    // The entry of a per-mission array, or nullptr with an error line.
    eng::GameObject* missionEntry(const std::vector<eng::ObjectRef>& entries, const char* field,
                                  std::size_t index) const;
};

} // namespace sniper
