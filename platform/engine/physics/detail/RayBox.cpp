/*
 * Moves the segment into the box's frame and narrows the stretch of it that lies between all three
 * pairs of faces.
 */
#include "platform/engine/physics/detail/RayBox.h"

#include <cmath>
#include <limits>

namespace eng {

bool RayBox::cast(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to)
{
    const btTransform intoBox = pose.inverse();
    const btVector3 origin = intoBox * from;
    // The direction keeps its length, so the results are fractions of the segment: from x = -5 to
    // 5 against a half extent of 1, it enters at (-1 + 5) / 10 = 0.4.
    const btVector3 direction = pose.getBasis().transpose() * (to - from);
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = origin[axis], d = direction[axis], h = halfExtents[axis];
        if (std::abs(d) < std::numeric_limits<btScalar>::epsilon()) {
            if (o < -h || o > h) {
                return false; // runs beside the slab, never into it
            }
            continue;
        }
        btScalar near = (-h - o) / d, far = (h - o) / d;
        btScalar sign = -1; // entering through the low face: its normal points down the axis
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
    }
    // enter is negative for a start inside the box and above 1 for a segment that ends short of
    // it; enterAxis stays -1 when the segment has practically no length.
    if (enterAxis < 0 || enter < 0 || enter > leave || enter > 1) {
        return false;
    }
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

} // namespace eng
