#pragma once

#include <cstdint>

#include "platform/engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xffffffffu;
// Layer 2 is the level designers' "ignore ray casts" layer.
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << 2);

constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Whether a query sees trigger volumes. Shots and aim rays must pass through
// detection volumes, so queries leave them out unless asked.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

} // namespace eng
