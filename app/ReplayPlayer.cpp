#include "app/ReplayPlayer.h"

#include "app/FrameDriver.h"
#include "app/ReplayFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/DesktopInput.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace app {

namespace {

void applyLook(eng::Engine& engine, float yaw, float pitch)
{
    if (auto* view = engine.hasScene() ? engine.scene().findComponent<eng::SmoothMouseLook>() : nullptr) {
        view->setView(yaw, pitch);
    }
}

} // namespace

void playReplay(FrameDriver& driver, const ReplayFile& replay)
{
    using Kind = ReplayFile::Event::Kind;
    const long end = replay.end ? *replay.end : (replay.events.empty() ? 0 : replay.events.back().frame + 1);
    auto next = replay.events.begin();
    for (long frame = 0; frame < end; ++frame) {
        float delta = FrameDriver::kFixedFrame;
        for (; next != replay.events.end() && next->frame == frame; ++next) {
            switch (next->kind) {
            case Kind::Input:
                driver.devices().inject(next->input);
                break;
            case Kind::Look:
                applyLook(driver.engine(), next->yaw, next->pitch);
                break;
            case Kind::Delta:
                delta = next->delta;
                break;
            }
        }
        if (!driver.step(delta)) {
            break;
        }
    }
}

} // namespace app
