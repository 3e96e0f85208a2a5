/*
 * Places targets through a single counter, which is both the number of spawns made and the index
 * of the next child under the level's spawn-point parent. The start makes the first spawn;
 * afterwards each frame polls a request flag in the shared Constants and answers it with at most
 * one more. Both paths draw a template index and hand it to the same spawn step, which looks up
 * the template, then the point, and instantiates only if it has both.
 */
#include "game/targets/EnemySpawning.h"

#include <fmt/format.h>

#include "game/state/Constants.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"

namespace sniper {

namespace {
// The start draws from the first two templates only.
constexpr int kStartTemplates = 2;
} // namespace

void EnemySpawning::onStarted()
{
    // One pass is enough, because spawn raises the counter even when it places nothing. If the
    // counter is already 1 or more, the start spawns nothing.
    while (counter < 1) {
        r = eng::Random::range(0, kStartTemplates);
        spawn(r);
    }
}

void EnemySpawning::onFrame()
{
    Constants& state = Constants::of(*this);
    if (!state.regenerateEnemy) {
        return;
    }
    // The request is cleared before the limit is tested, so one that arrives after the last target
    // is dropped instead of staying pending.
    state.regenerateEnemy = false;
    if (counter < state.totalEnemies) {
        i = eng::Random::range(0, static_cast<int>(enemyPrefab.size()));
        spawn(i);
    }
}

void EnemySpawning::spawn(std::int32_t templateIndex)
{
    const eng::TemplateRef* tmpl = templateAt(templateIndex);
    eng::GameObject* point = tmpl ? spawnPoint() : nullptr;
    if (point) {
        scene().instantiate(*tmpl, point->transform().position(), eng::Quat(1, 0, 0, 0));
    }
    // A skipped spawn still counts, so a fault is reported once and the
    // spawner cannot loop on it.
    ++counter;
}

const eng::TemplateRef* EnemySpawning::templateAt(std::int32_t index)
{
    // The size test must come before the indexing: with an empty list the index drawn in onFrame
    // means nothing, and this return keeps it from being used.
    if (enemyPrefab.size() < static_cast<std::size_t>(kStartTemplates)) {
        reportFault(fmt::format("enemyPrefab holds {} templates; the spawner needs at least {}", enemyPrefab.size(),
                                kStartTemplates));
        return nullptr;
    }
    const eng::TemplateRef& tmpl = enemyPrefab[static_cast<std::size_t>(index)];
    if (tmpl.empty()) {
        reportFault(fmt::format("enemyPrefab[{}] names no template", index));
        return nullptr;
    }
    return &tmpl;
}

eng::GameObject* EnemySpawning::spawnPoint()
{
    const std::int32_t level = Constants::of(*this).level;
    // Levels count from 1, so level 3 reads element 2. Level 0 is turned away before the
    // subtraction could produce -1 and wrap to a huge index.
    if (level < 1 || static_cast<std::size_t>(level) > LevelBaseEnemies.size() ||
        !LevelBaseEnemies[static_cast<std::size_t>(level - 1)]) {
        reportFault(fmt::format("LevelBaseEnemies has no spawn-point parent for level {} ({} entries)", level,
                                LevelBaseEnemies.size()));
        return nullptr;
    }
    const eng::GameObject& parent = *LevelBaseEnemies[static_cast<std::size_t>(level - 1)].get();
    const auto& points = parent.children();
    // With five points, counters 0 to 4 are valid; a counter of 5 is reported as spawn number 6.
    if (counter < 0 || static_cast<std::size_t>(counter) >= points.size()) {
        reportFault(fmt::format("{} has {} spawn points; spawn number {} has none", parent.path(), points.size(),
                                counter + 1));
        return nullptr;
    }
    return points[static_cast<std::size_t>(counter)].get();
}

namespace {
const eng::Registration<EnemySpawning> registration("EnemySpawning", [](eng::TypeBuilder<EnemySpawning>& t) {
    t.field("LevelBaseEnemies", &EnemySpawning::LevelBaseEnemies)
        .field("enemyPrefab", &EnemySpawning::enemyPrefab)
        .field("counter", &EnemySpawning::counter);
});
} // namespace

} // namespace sniper
