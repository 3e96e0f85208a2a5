#pragma once

#include "platform/engine/render/FrameTarget.h"

namespace eng {

// Where the 3D view is drawn when the player asks for a lower render scale:
// a smaller buffer, stretched smoothly over the frame afterwards, so the
// interface drawn next keeps the window's full resolution.
class ScaledSceneTarget {
public:
    // Binds a buffer `scale` times the window's size and says its size in
    // `scaledWidth` and `scaledHeight`. False (nothing bound) at full scale,
    // or when the driver cannot make one: the view is drawn as it was.
    bool begin(int width, int height, float scale, int& scaledWidth, int& scaledHeight);
    // Stretches the view over the framebuffer that was bound at `begin`, and binds that again.
    void end(int width, int height);

private:
    FrameTarget target_;
    int previous_ = 0;
};

} // namespace eng
