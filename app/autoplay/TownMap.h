#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {
class Scene;
}

namespace app {

// The town as its map shows it: the streets, where they cross, and the
// ways between two places that keep to the right-hand lane.
class TownMap {
public:
    struct Street {
        bool northSouth = true;
        // x of a north-south street, z of an east-west one.
        float across = 0.0f;
        float from = 0.0f, to = 0.0f;
    };
    // A point to drive through; a stop line is where a junction's light governs.
    struct Waypoint {
        eng::Vec3 point{0.0f};
        bool stopLine = false;
        eng::Vec3 junction{0.0f};
        eng::Vec3 heading{0.0f};
    };

    static constexpr float kLaneOffset = 2.5f;
    static constexpr float kStopBack = 8.0f;

    // Reads the streets: the long road surfaces under "Roads".
    static TownMap of(const eng::Scene& scene);
    explicit TownMap(std::vector<Street> streets);

    const std::vector<Street>& streets() const { return streets_; }
    const std::vector<eng::Vec3>& crossings() const { return crossings_; }

    // The way from a car at `from`, heading `heading`, to a parking spot at
    // `to` that lies in a lane: the spot's lane says which way to arrive.
    std::vector<Waypoint> route(const eng::Vec3& from, const eng::Vec3& heading, const eng::Vec3& to) const;


private:
    struct Place {
        int street = -1;
        float along = 0.0f;  // the street's own coordinate
        float direction = 1; // +1 towards `to`, -1 towards `from`
    };
    std::vector<Waypoint> routeArriving(const eng::Vec3& from, const eng::Vec3& heading, const eng::Vec3& to,
                                        const Place& spot) const;
    // Metres of road, and a junction's wait and a crossing of the road reckoned as metres too.
    float costOf(const std::vector<Waypoint>& way, const eng::Vec3& from) const;
    std::optional<Place> placeOf(const eng::Vec3& point, const eng::Vec3& heading) const;
    Place laneOf(const eng::Vec3& spot) const;
    eng::Vec3 pointOn(const Street& s, float along) const;
    eng::Vec3 axisOf(const Street& s) const;
    // The crossing on the street next beyond `along` in `direction`, as an index into crossings_.
    std::optional<int> nextCrossing(const Place& place, bool behind) const;
    std::vector<int> shortestPath(int from, int to, int cameFrom, int notFrom) const;

    std::vector<Street> streets_;
    std::vector<eng::Vec3> crossings_;
    std::vector<eng::Vec3> signals_;
};

} // namespace app
