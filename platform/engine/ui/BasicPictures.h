#pragma once

namespace eng {

class PictureRegistry;

// The plain shapes the engine's own widgets draw with, so an engine without a
// game still has them:
//
//   "white"    a solid square, for plain and filled rectangles
//   "circle"   a filled disc (slider knobs, round buttons)
//   "ring"     a thin circle (the touch stick's reach)
//   "rounded"  a box with round corners, nine-sliced (bars and panels)
class BasicPictures {
public:
    static void addTo(PictureRegistry& registry);
};

} // namespace eng
