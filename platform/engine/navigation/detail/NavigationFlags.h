#pragma once

namespace eng {

// Polygon flags of the navigation mesh; queries only visit flagged polygons.
inline constexpr unsigned short kNavWalkable = 1;

} // namespace eng
