#pragma once

namespace eng {

// Classic two-dimensional gradient noise, mapped to 0..1. The same point
// always gives the same value, and nearby points give nearby values, so a
// light sampling it along the clock flickers smoothly.
float perlinNoise(float x, float y);

} // namespace eng
