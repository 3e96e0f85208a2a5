#include "game/hud/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

namespace {

const eng::Registration<FPSDisplay> registration("FPSDisplay", [](eng::TypeBuilder<FPSDisplay>& t) {
    t.field("text", &FPSDisplay::text).field("fpsText", &FPSDisplay::fpsText);
});

constexpr eng::Color kLabelColour{0.0f, 0.0f, 0.5f, 1.0f};
// "16.7 ms (60 fps)".
constexpr char kReadout[] = "{:.1f} ms ({:.0f} fps)";
// "20.1 ms (50 fps), view 80 %": the 3D view drawn below the window's pixels.
constexpr char kScaledReadout[] = "{:.1f} ms ({:.0f} fps), view {} %";
constexpr const char* kToggleKey = "f3";

} // namespace

std::string FPSDisplay::format(float msec, float fps) { return fmt::format(kReadout, msec, fps); }

bool FPSDisplay::shown()
{
    PlayerSettings settings(engine().settings());
    // F3 flips the stored setting, so the settings screen agrees with what is on show.
    if (engine().input().keyDown(kToggleKey)) {
        settings.set(Setting::ShowFrameTime, settings.on(Setting::ShowFrameTime) ? 0 : 1);
    }
    return settings.on(Setting::ShowFrameTime);
}

void FPSDisplay::onFrame()
{
    shown_ = shown();
    // The real length of the frame: a paused game still draws its frames, and
    // the game clock's zero delta would read as millions of frames a second.
    deltaTime += (time().unscaledDeltaTime - deltaTime) * kSmoothing;
    msec = deltaTime * 1000.0f;
    // A first frame of no time makes this infinite for that frame; the text says "inf".
    fps = deltaTime != 0.0f ? 1.0f / deltaTime : std::numeric_limits<float>::infinity();
    if (!fpsText) {
        if (!reportedMissing_) {
            reportFault("fpsText is not set, so the frame time is not shown");
            reportedMissing_ = true;
        }
        return;
    }
    // Hidden, the figures still follow the frames, so they are right the moment it shows.
    if (!shown_) {
        fpsText->text.clear();
        return;
    }
    // Written into the text's own string, which keeps its capacity: a new
    // string every frame would be a heap allocation every frame.
    char line[64];
    const long viewPercent = std::lround(engine().uiDrawList().renderScale * 100.0f);
    const auto written = viewPercent < 100
                             ? fmt::format_to_n(line, sizeof line, kScaledReadout, msec, fps, viewPercent)
                             : fmt::format_to_n(line, sizeof line, kReadout, msec, fps);
    fpsText->text.assign(line, std::min(written.size, sizeof line));
}

void FPSDisplay::onInterface(eng::Gui& gui)
{
    if (!shown_) {
        return;
    }
    const eng::UiDrawList& screen = engine().uiDrawList();
    const int height = screen.windowHeight * 2 / 100;
    eng::GuiStyle style;
    style.alignment = eng::TextAnchor::UpperLeft;
    style.fontSize = height;
    style.textColor = kLabelColour;
    gui.label(eng::Rect{0.0f, 0.0f, static_cast<float>(screen.windowWidth), static_cast<float>(height)}, text, style);
}

} // namespace sniper
