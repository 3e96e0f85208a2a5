#include "platform/engine/ui/UiDrawList.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace eng {

UiAffine UiAffine::after(const UiAffine& first) const
{
    return UiAffine{a * first.a + c * first.b,         b * first.a + d * first.b,
                    a * first.c + c * first.d,         b * first.c + d * first.d,
                    a * first.tx + c * first.ty + tx,  b * first.tx + d * first.ty + ty};
}

UiAffine UiAffine::rotation(float degrees, const Vec2& centre)
{
    // Window rows run down, so a turn that looks counter-clockwise lifts the
    // point to the right of the centre: y falls as x rises.
    const float r = glm::radians(degrees);
    const float cs = std::cos(r), sn = std::sin(r);
    UiAffine m{cs, -sn, sn, cs, 0.0f, 0.0f};
    m.tx = centre.x - (m.a * centre.x + m.c * centre.y);
    m.ty = centre.y - (m.b * centre.x + m.d * centre.y);
    return m;
}

std::array<Vec2, 4> UiQuad::corners() const
{
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    return {transform.apply({x0, y0}), transform.apply({x0, y1}), transform.apply({x1, y1}),
            transform.apply({x1, y0})};
}

} // namespace eng
