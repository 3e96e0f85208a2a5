#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The town's streets as the car finds its way along them. Each street is a
// box in the scene (the road's surface) whose longer side runs along it;
// its middle line is where a lost car is put back and where the coin trail
// runs. Streets meet where their middle lines cross.
class StreetMap {
public:
    struct Street {
        eng::Vec3 middle{0.0f};
        eng::Vec3 along{0.0f, 0.0f, 1.0f}; // level, unit length
        float halfLength = 0.0f;
        float halfWidth = 0.0f;
    };
    struct Spot {
        eng::Vec3 position{0.0f};
        std::size_t street = 0;
        float along = 0.0f; // from the street's middle, along it
    };

    explicit StreetMap(const std::vector<eng::ObjectRef>& roads);
    explicit StreetMap(std::vector<Street> streets) : streets_(std::move(streets)) {}

    static Street streetOf(const eng::GameObject& road);
    const std::vector<Street>& streets() const { return streets_; }

    // The nearest point of a middle line, kept `endClearance` from its ends.
    std::optional<Spot> nearest(const eng::Vec3& at, float endClearance = 0.0f) const;
    // Inside the box round every street, widened by `margin`.
    bool contains(const eng::Vec3& at, float margin) const;
    // The shortest way along the middle lines from the point nearest `from`
    // to the point nearest `to`: where it starts, every crossing it turns or
    // passes at, and where it ends. Empty without streets.
    std::vector<eng::Vec3> route(const eng::Vec3& from, const eng::Vec3& to) const;

private:
    std::vector<Street> streets_;
};

} // namespace sniper
