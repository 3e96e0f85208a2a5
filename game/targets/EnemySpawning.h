#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/TemplateRef.h"

namespace sniper {

// Places the human targets of the running mission one at a time: one when
// the mission starts and, after each death, the next at the next spawn point,
// until the mission's number of targets has been placed.
class EnemySpawning : public eng::Component {
public:
    // Element `level` - 1 is the parent of that mission's spawn points, in order.
    std::vector<eng::ObjectRef> LevelBaseEnemies;
    // The human-target templates to draw from; at least 2.
    std::vector<eng::TemplateRef> enemyPrefab;
    // Targets placed so far, and the index of the next spawn point.
    std::int32_t counter = 0;
    // The template drawn for the last spawn after a kill.
    std::int32_t i = 0;
    // The template drawn for the spawn at the start.
    std::int32_t r = 0;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    // The template and spawn point for spawn number `counter`; null, with one
    // error line naming what is missing, when the level data lacks either
    // (the spawn is then skipped).
    const eng::TemplateRef* templateAt(std::int32_t index);
    eng::GameObject* spawnPoint();
    void spawn(std::int32_t templateIndex);
};

} // namespace sniper
