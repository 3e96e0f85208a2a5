#pragma once

namespace eng {

// What the player asks of the body walker this frame: movement in -1..1 on
// each axis (x to the right, y forwards), and the jump and sprint buttons.
struct WalkerInput {
    float moveX = 0.0f;
    float moveY = 0.0f;
    bool jump = false;
    bool sprint = false;
};

} // namespace eng
