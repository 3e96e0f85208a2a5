/*
 * Switches between driving and the full-screen map by turning scene objects on and off and setting
 * the engine's time scale. Both directions go through one helper that tolerates unset references.
 */
#include "game/traffic/MapManager.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

// An unset reference is reported by its field name and passed over, so one gap in the scene
// doesn't stop the remaining switches or the time scale change.
void MapManager::show(const eng::ObjectRef& object, bool active, const char* field) const
{
    if (!object) {
        reportFault(fmt::format("MapManager's {} is not set; it is skipped", field));
        return;
    }
    object->setActive(active);
}

void MapManager::zoom()
{
    show(mapCamera, true, "mapCamera");
    show(MainCamera, false, "MainCamera");
    show(MiniMapCanvas, false, "MiniMapCanvas");
    show(mainCanvas, false, "mainCanvas");
    engine().setTimeScale(0.0f);
    show(CancelBtn, true, "CancelBtn");
}

void MapManager::Cancel()
{
    // Sets normal speed outright; zoom saves no earlier scale to go back to.
    engine().setTimeScale(1.0f);
    show(mapCamera, false, "mapCamera");
    show(MainCamera, true, "MainCamera");
    show(MiniMapCanvas, true, "MiniMapCanvas");
    show(CancelBtn, false, "CancelBtn");
    show(mainCanvas, true, "mainCanvas");
}

namespace {
// Cancel is registered under the key "Cancle", so anything that looks it up by name must use that
// spelling.
const eng::Registration<MapManager> registration("MapManager", [](eng::TypeBuilder<MapManager>& t) {
    t.field("mapCamera", &MapManager::mapCamera)
        .field("MainCamera", &MapManager::MainCamera)
        .field("MiniMapCanvas", &MapManager::MiniMapCanvas)
        .field("CancelBtn", &MapManager::CancelBtn)
        .field("mainCanvas", &MapManager::mainCanvas)
        .method("zoom", &MapManager::zoom)
        .method("Cancle", &MapManager::Cancel);
});
} // namespace

} // namespace sniper
