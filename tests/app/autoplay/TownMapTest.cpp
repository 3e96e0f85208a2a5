/*
 * Checks the routes that TownMap plans over a small grid of streets. Each case gives a car's
 * position, its heading and a spot to reach, and the route is then walked waypoint by waypoint,
 * carrying the last position and direction along to judge the next leg.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/autoplay/TownMap.h"

namespace {

using app::TownMap;

// Three streets each way, crossing in a grid, as the town's are laid out.
TownMap grid()
{
    std::vector<TownMap::Street> streets;
    // These streets hold x fixed and run along z; the next three hold z fixed and run along x.
    // Three by three gives the nine crossings expected below.
    for (float x : {-120.0f, 0.0f, 120.0f}) {
        streets.push_back({true, x, -105.0f, 95.0f});
    }
    for (float z : {-100.0f, 0.0f, 90.0f}) {
        streets.push_back({false, z, -125.0f, 125.0f});
    }
    return TownMap(std::move(streets));
}

// Drops the height and keeps only the direction. Two points at the same place on the ground have
// no direction, so successive waypoints must differ.
eng::Vec3 flat(const eng::Vec3& v) { return glm::normalize(eng::Vec3(v.x, 0.0f, v.z)); }

TEST(TownMapTest, ARouteKeepsToTheStreetsNeverTurnsBackAndEndsAtTheSpot)
{
    struct Case {
        const char* what;
        eng::Vec3 car, heading, spot;
    };
    // Lanes lie 2.5 to either side of a street's middle, so z = 92.5 is a lane of the street at z
    // = 90.
    const Case cases[] = {
        {"ahead in its own lane", {2.5f, 0, -62}, {0, 0, 1}, {2.5f, 0, -40}},
        {"behind it, in its own lane", {2.5f, 0, -62}, {0, 0, 1}, {2.5f, 0, -80}},
        {"in the other lane beside it", {2.5f, 0, -62}, {0, 0, 1}, {-2.5f, 0, -50}},
        {"round a corner", {2.5f, 0, -62}, {0, 0, 1}, {-70, 0, 92.5f}},
        {"arriving at a dead corner", {-70, 0, 92.5f}, {-1, 0, 0}, {-117.5f, 0, -50}},
        {"across the town", {122.5f, 0, -50}, {0, 0, 1}, {-60, 0, -97.5f}},
    };
    const TownMap map = grid();
    EXPECT_EQ(map.crossings().size(), 9u);
    for (const Case& c : cases) {
        const auto way = map.route(c.car, c.heading, c.spot);
        ASSERT_FALSE(way.empty()) << c.what;
        EXPECT_EQ(way.back().point, c.spot) << c.what;
        eng::Vec3 at = c.car;
        eng::Vec3 going = c.heading;
        for (std::size_t i = 0; i + 1 < way.size(); ++i) {
            const eng::Vec3 leg = flat(way[i].point - at);
            // A dot product of -0.5 means 120 degrees: a right-angled turn gives 0 and passes, a
            // reversal gives -1 and fails.
            EXPECT_GT(glm::dot(leg, going), -0.5f) << c.what << ": turns back at waypoint " << i;
            // Every waypoint but the spot lies in a street, within a lane's width of its middle.
            const eng::Vec3 p = way[i].point;
            const bool inStreet = std::min({std::abs(p.x + 120), std::abs(p.x), std::abs(p.x - 120),
                                            std::abs(p.z + 100), std::abs(p.z), std::abs(p.z - 90)}) <= 5.0f;
            EXPECT_TRUE(inStreet) << c.what << ": waypoint " << i << " off the streets";
            going = leg;
            at = p;
            // Out of a crossing it never heads back the way it came in.
            if (way[i].stopLine && i + 2 < way.size()) {
                // Two right-angled turns each pass the check above yet can add up to a U-turn: in
                // along +z, across along +x, out along -z. Comparing the way out with the heading
                // at the stop line catches that.
                const eng::Vec3 out = flat(way[i + 2].point - way[i + 1].point);
                EXPECT_GT(glm::dot(out, way[i].heading), -0.5f) << c.what << ": a U-turn at crossing " << i;
            }
        }
    }
}

} // namespace
