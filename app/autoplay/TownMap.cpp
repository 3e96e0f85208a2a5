/*
 * Turns the scene's roads into straight streets along the x or z axis, finds where they cross, and
 * plans a drive over them as a list of waypoints. The map is built once by of and only read
 * afterwards. route settles which lane the marker lies in, has routeArriving plan an arrival from
 * either end of that street, and keeps the cheaper plan by costOf. routeArriving places the car,
 * finds the crossings next to the car and the marker, and joins them with shortestPath. Streets
 * and crossings are referred to by index, so neither list may be reordered once built.
 */
#include "app/autoplay/TownMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace app {

namespace {

// Shorter surfaces are the lane marks, not streets.
constexpr float kShortestStreet = 50.0f;
// How far from its middle a point still lies on a street.
constexpr float kStreetReach = 8.0f;
// The slack, in metres, within which a crossing counts as lying on a street's middle line.
constexpr float kSame = 0.5f;
// What a driver expects to lose at a junction with lights, and by crossing
// the road to a marker on the other side, in metres of road.
constexpr float kSignalCost = 150.0f;
constexpr float kAcrossCost = 20.0f;

// Heading along +z, (0, 0, 1), gives +x, (1, 0, 0). The height is dropped and the length kept, so
// a unit heading on the ground gives a unit result.
eng::Vec3 rightOf(const eng::Vec3& heading) { return eng::Vec3(heading.z, 0.0f, -heading.x); }

// Drops the height and scales to length one. A vector with almost no ground length gives +z, which
// avoids a division by zero.
eng::Vec3 flat(const eng::Vec3& v)
{
    const eng::Vec3 f(v.x, 0.0f, v.z);
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : eng::Vec3(0, 0, 1);
}

} // namespace

// A scene without "Roads" gives an empty map, on which a route is just the marker itself.
TownMap TownMap::of(const eng::Scene& scene)
{
    std::vector<Street> streets;
    const eng::GameObject* roads = scene.find("Roads");
    if (!roads) {
        return TownMap({});
    }
    std::vector<eng::Vec3> signals;
    if (const eng::GameObject* junctions = scene.find("Junctions")) {
        for (const auto& junction : junctions->children()) {
            signals.push_back(junction->transform().position());
        }
    }
    for (const auto& road : roads->children()) {
        const eng::Vec3 size = road->transform().localScale();
        const eng::Vec3 at = road->transform().position();
        if (std::max(size.x, size.z) < kShortestStreet) {
            continue;
        }
        // The longer side tells which way a street runs. One 200 long in z and centred at z = 100
        // runs from 0 to 200, with its x as the fixed coordinate in across.
        const bool northSouth = size.z > size.x;
        const float middle = northSouth ? at.z : at.x;
        const float half = 0.5f * (northSouth ? size.z : size.x);
        streets.push_back({northSouth, northSouth ? at.x : at.z, middle - half, middle + half});
    }
    TownMap map(std::move(streets));
    map.signals_ = std::move(signals);
    return map;
}

// Pairs each north-south street with each east-west one, so a crossing is entered once. The extra
// metre at the ends lets a street that just touches the side of another still meet it.
TownMap::TownMap(std::vector<Street> streets) : streets_(std::move(streets))
{
    for (const Street& ns : streets_) {
        for (const Street& ew : streets_) {
            if (!ns.northSouth || ew.northSouth) {
                continue;
            }
            const bool meet = ns.across >= ew.from - 1.0f && ns.across <= ew.to + 1.0f && ew.across >= ns.from - 1.0f &&
                              ew.across <= ns.to + 1.0f;
            if (meet) {
                crossings_.emplace_back(ns.across, 0.0f, ew.across);
            }
        }
    }
}

eng::Vec3 TownMap::axisOf(const Street& s) const { return s.northSouth ? eng::Vec3(0, 0, 1) : eng::Vec3(1, 0, 0); }

eng::Vec3 TownMap::pointOn(const Street& s, float along) const
{
    return s.northSouth ? eng::Vec3(s.across, 0, along) : eng::Vec3(along, 0, s.across);
}

// Finds the street a moving car is on and which way along it the car faces; nothing when no street
// is within reach.
std::optional<TownMap::Place> TownMap::placeOf(const eng::Vec3& point, const eng::Vec3& heading) const
{
    std::optional<Place> best;
    float nearest = kStreetReach;
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        const Street& s = streets_[i];
        const float along = s.northSouth ? point.z : point.x;
        const float off = std::abs((s.northSouth ? point.x : point.z) - s.across);
        // Along the heading first: in a crossing, the street the car drives on.
        const float aligned = std::abs(glm::dot(flat(heading), axisOf(s)));
        // Facing along a street is worth up to one metre. A car heading north, 0.9 m off a
        // north-south street and 0.2 m off an east-west one, scores -0.1 against 0.2 and is put on
        // the north-south street.
        const float score = off - aligned;
        if (along < s.from - kStreetReach || along > s.to + kStreetReach || off > kStreetReach || score >= nearest) {
            continue;
        }
        nearest = score;
        best = Place{static_cast<int>(i), along, glm::dot(heading, axisOf(s)) >= 0.0f ? 1.0f : -1.0f};
    }
    return best;
}

// Unlike placeOf, this has no heading to go by: the side of the street the spot lies on gives the
// direction. On a north-south street at x = 0, a spot at x = 3 belongs to the lane driven towards
// +z.
TownMap::Place TownMap::laneOf(const eng::Vec3& spot) const
{
    Place best;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        const Street& s = streets_[i];
        const float along = s.northSouth ? spot.z : spot.x;
        const float off = std::abs((s.northSouth ? spot.x : spot.z) - s.across);
        if (along < s.from - 1.0f || along > s.to + 1.0f || off >= nearest) {
            continue;
        }
        nearest = off;
        const eng::Vec3 aside = spot - pointOn(s, along);
        // A lane is driven with the kerb on the right.
        best = Place{static_cast<int>(i), along, glm::dot(aside, rightOf(axisOf(s))) >= 0.0f ? 1.0f : -1.0f};
    }
    return best;
}

// Looks along the direction of travel, or against it when behind is set; nothing when the street
// has no further crossing that way.
std::optional<int> TownMap::nextCrossing(const Place& place, bool behind) const
{
    const Street& s = streets_[static_cast<std::size_t>(place.street)];
    std::optional<int> best;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < crossings_.size(); ++i) {
        const eng::Vec3& c = crossings_[i];
        if (std::abs((s.northSouth ? c.x : c.z) - s.across) > kSame) {
            continue;
        }
        // Multiplying by the direction makes ahead positive in either lane: from 100, driving
        // towards smaller values, a crossing at 40 is 60 ahead.
        const float ahead = ((s.northSouth ? c.z : c.x) - place.along) * place.direction;
        const float distance = behind ? -ahead : ahead;
        // A crossing within a metre is passed over, which lets routeArriving step from one
        // crossing to the next without finding the same one again.
        if (distance > 1.0f && distance < nearest) {
            nearest = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Through the crossings, never turning back on itself: each step is from
// one crossing to the next along a street, and none goes straight back
// where the last one came from. `cameFrom` is where the car comes from
// into `from`, and `notFrom` the crossing it must not come from into `to`
// (that would leave it facing away from its spot); -1 for none.
std::vector<int> TownMap::shortestPath(int from, int to, int cameFrom, int notFrom) const
{
    const int n = static_cast<int>(crossings_.size());
    std::vector<std::vector<std::pair<int, float>>> next(static_cast<std::size_t>(n));
    for (const Street& s : streets_) {
        std::vector<int> on;
        for (int i = 0; i < n; ++i) {
            if (std::abs((s.northSouth ? crossings_[i].x : crossings_[i].z) - s.across) <= kSame) {
                on.push_back(i);
            }
        }
        const auto alongOf = [&](int i) { return s.northSouth ? crossings_[i].z : crossings_[i].x; };
        // Once sorted along the street, only neighbours are linked, so a path names every crossing
        // it drives through and none is skipped.
        std::sort(on.begin(), on.end(), [&](int a, int b) { return alongOf(a) < alongOf(b); });
        for (std::size_t k = 1; k < on.size(); ++k) {
            const float length = alongOf(on[k]) - alongOf(on[k - 1]);
            next[static_cast<std::size_t>(on[k - 1])].push_back({on[k], length});
            next[static_cast<std::size_t>(on[k])].push_back({on[k - 1], length});
        }
    }
    // A state is a crossing and the one before it (n: none).
    const auto state = [n](int before, int at) { return static_cast<std::size_t>(before * n + at); };
    // The search starts as if the car had just come from cameFrom, which rules out a turn back at
    // the very first crossing.
    const int start = cameFrom >= 0 ? cameFrom : n;
    std::vector<float> cost(static_cast<std::size_t>((n + 1) * n), std::numeric_limits<float>::max());
    std::vector<int> parent(cost.size(), -1);
    using Entry = std::tuple<float, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[state(start, from)] = 0.0f;
    open.push({0.0f, start, from});
    int endBefore = -1;
    while (!open.empty()) {
        const auto [c, before, at] = open.top();
        open.pop();
        // A state is queued again whenever a cheaper way to it turns up; the older, dearer entry
        // is dropped here.
        if (c > cost[state(before, at)]) {
            continue;
        }
        // Entries come out cheapest first, so the first one that fits is the shortest. Reaching to
        // from notFrom does not end the search, which drives on and may come back to it from
        // another side.
        if (at == to && before != notFrom) {
            endBefore = before;
            break;
        }
        for (const auto& [onward, length] : next[static_cast<std::size_t>(at)]) {
            if (onward == before) {
                continue;
            }
            if (c + length < cost[state(at, onward)]) {
                cost[state(at, onward)] = c + length;
                parent[state(at, onward)] = before;
                open.push({c + length, at, onward});
            }
        }
    }
    // No permitted path: routeArriving then gets no crossings and its route is the marker alone.
    if (endBefore < 0) {
        return {};
    }
    std::vector<int> path{to};
    // Walks back from the end, a state at a time. For A, B, C it stands at C having come from B,
    // then at B having come from A, then at A, where it stops; the list C, B, A is then reversed.
    // When from and to are the same crossing the loop is not entered.
    for (int before = endBefore, at = to; before != start || at != from;) {
        path.push_back(before);
        const int earlier = parent[state(before, at)];
        at = before;
        before = earlier;
        if (before < 0) {
            break;
        }
    }
    std::reverse(path.begin(), path.end());
    return path.front() == from ? path : std::vector<int>{};
}

// Plans one drive that reaches the marker in the direction given by spot. Each crossing on the way
// gives two waypoints, one before it and one after it, and the marker itself comes last.
std::vector<TownMap::Waypoint> TownMap::routeArriving(const eng::Vec3& from, const eng::Vec3& heading,
                                                     const eng::Vec3& to, const Place& spot) const
{
    std::vector<Waypoint> way;
    const std::optional<Place> car = placeOf(from, heading);
    if (!car || streets_.empty()) {
        way.push_back({to});
        return way;
    }
    std::vector<int> crossings;
    // The marker must be more than two metres ahead in the car's own lane. If it is beside or
    // behind the car, the way leads round through the crossings instead.
    const bool sameLane = car->street == spot.street && car->direction == spot.direction &&
                          (spot.along - car->along) * car->direction > 2.0f;
    if (sameLane) {
        // Straight along the lane, through whatever crossings lie between.
        Place at = *car;
        while (const std::optional<int> c = nextCrossing(at, false)) {
            const Street& s = streets_[static_cast<std::size_t>(at.street)];
            const float along = s.northSouth ? crossings_[*c].z : crossings_[*c].x;
            // A crossing level with the marker or past it is not driven through.
            if ((spot.along - along) * at.direction <= 0.0f) {
                break;
            }
            crossings.push_back(*c);
            at.along = along;
        }
    } else {
        // The path runs from the first crossing ahead of the car to the last one before the
        // marker. The crossing behind the car and the one beyond the marker are handed over as
        // barred neighbours, so the car neither turns round at the start nor enters the marker's
        // street from the wrong end.
        const std::optional<int> ahead = nextCrossing(*car, false);
        const std::optional<int> last = nextCrossing(spot, true);
        const std::optional<int> behindCar = nextCrossing(*car, true);
        const std::optional<int> beyondSpot = nextCrossing(spot, false);
        if (ahead && last) {
            crossings = shortestPath(*ahead, *last, behindCar.value_or(-1), beyondSpot.value_or(-1));
        }
    }
    eng::Vec3 previous = from;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const eng::Vec3 c = crossings_[static_cast<std::size_t>(crossings[i])];
        const eng::Vec3 in = flat(c - previous);
        const eng::Vec3 following = i + 1 < crossings.size() ? crossings_[static_cast<std::size_t>(crossings[i + 1])] : to;
        const eng::Vec3 out = flat(following - c);
        // Going north through (0, 0, 100) and then east, this point lies kLaneOffset to the east
        // and kStopBack short of the crossing. The next lies kStopBack to the east and kLaneOffset
        // to the south, in the right-hand lane of the new street.
        way.push_back({c + rightOf(in) * kLaneOffset - in * kStopBack, true, c, in});
        way.push_back({c + rightOf(out) * kLaneOffset + out * kStopBack});
        previous = c;
    }
    way.push_back({to});
    return way;
}


// Legs are measured as straight lines from waypoint to waypoint, beginning at from.
float TownMap::costOf(const std::vector<Waypoint>& way, const eng::Vec3& from) const
{
    float cost = 0.0f;
    eng::Vec3 at = from;
    for (const Waypoint& w : way) {
        cost += glm::length(w.point - at);
        at = w.point;
        const bool lit = std::any_of(signals_.begin(), signals_.end(), [&](const eng::Vec3& s) {
            return w.stopLine && glm::length(flat(s - w.junction) * 1.0f) < kStreetReach;
        });
        cost += lit ? kSignalCost : 0.0f;
    }
    return cost;
}

std::vector<TownMap::Waypoint> TownMap::route(const eng::Vec3& from, const eng::Vec3& heading, const eng::Vec3& to) const
{
    const Place spot = laneOf(to);
    std::vector<Waypoint> best = routeArriving(from, heading, to, spot);
    // Coming the other way, the car crosses the road to the marker at the
    // end; it pays when the lane's own way round the blocks is long.
    Place across = spot;
    // Only the direction is turned round. The street and the place along it stay, so the same
    // planning brings the car in from the other end.
    across.direction = -spot.direction;
    std::vector<Waypoint> other = routeArriving(from, heading, to, across);
    // With the lane's own way at 310, another at 300 comes to 320 and loses, while one at 280
    // comes to 300 and is taken. A tie keeps the lane's own way.
    if (costOf(other, from) + kAcrossCost < costOf(best, from)) {
        best = std::move(other);
    }
    return best;
}

} // namespace app
