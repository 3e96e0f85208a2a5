/*
 * Queues marks with unit normals, dropping from the front when full.
 */
#include "platform/engine/effects/Decals.h"

#include <cmath>

namespace eng {

void Decals::add(const Decal& decal)
{
    // With a cap of 0 the loop below would pop an empty queue. The sum catches NaN or infinity in
    // any coordinate.
    if (cap_ == 0 || glm::length(decal.normal) < 1e-6f || !std::isfinite(decal.position.x + decal.position.y +
                                                                         decal.position.z)) {
        return;
    }
    while (decals_.size() >= cap_) {
        decals_.pop_front();
    }
    Decal d = decal;
    d.normal = glm::normalize(decal.normal);
    decals_.push_back(d);
}

} // namespace eng
