#pragma once

#include "platform/engine/core/Math.h"

namespace eng {

// The kit's spray: a shot's direction within `degrees` of where the camera
// looks, spread evenly over the cone, from the engine's seeded random numbers.
Vec3 sprayDirection(const Quat& cameraRotation, float degrees);

} // namespace eng
