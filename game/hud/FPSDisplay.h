#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Gui;
class Text;
} // namespace eng

namespace sniper {

// A diagnostic read-out of the frame time, smoothed so it can be read, in a
// text widget; it also shows `text` as a small label along the top edge.
// Both are hidden unless the player's setting shows them (F3 on the
// desktop flips it).
class FPSDisplay : public eng::Component {
public:
    static constexpr float kSmoothing = 0.1f;

    float deltaTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;
    std::string text;
    eng::ComponentRef<eng::Text> fpsText;

    // "16.7 ms (60 fps)": milliseconds with one decimal, frames per second with none.
    static std::string format(float msec, float fps);

protected:
    void onFrame() override;
    void onInterface(eng::Gui& gui) override;

private:
    bool shown();
    bool reportedMissing_ = false;
    bool shown_ = false;
};

} // namespace sniper
