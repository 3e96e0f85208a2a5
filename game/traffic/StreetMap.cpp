/*
 * Turns road boxes into level middle lines and answers questions about them: the nearest point,
 * whether a place lies in the town, and the shortest way between two places. Distances are taken
 * in x and z, so height plays no part in choosing a street. A route snaps both ends with nearest,
 * builds a graph whose streets are joined only at shared crossing nodes, and searches it. The
 * queries leave the streets unchanged.
 */
#include "game/traffic/StreetMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

eng::Vec3 across(const StreetMap::Street& s) { return {s.along.z, 0.0f, -s.along.x}; }

float level(const eng::Vec3& v) { return std::hypot(v.x, v.z); }

// Where two middle lines cross, as the distance along each; none when they
// run side by side or cross beyond either end.
std::optional<std::pair<float, float>> crossing(const StreetMap::Street& a, const StreetMap::Street& b)
{
    // For unit directions this is the sine of the angle between them, so near 0 they are parallel
    // and the divisions below would blow up.
    const float cross = a.along.x * b.along.z - a.along.z * b.along.x;
    if (std::abs(cross) < 1e-4f) {
        return std::nullopt;
    }
    const eng::Vec3 d = b.middle - a.middle;
    // With a at x 0, z 0 along +z and b at x 10, z 20 along +x, cross is -1, ta is 20 and tb is
    // -10: both lead to x 0, z 20.
    const float ta = (d.x * b.along.z - d.z * b.along.x) / cross;
    const float tb = (d.x * a.along.z - d.z * a.along.x) / cross;
    // Lets a street that stops up to half a unit short of the other's middle line still join it.
    constexpr float kSlack = 0.5f;
    if (std::abs(ta) > a.halfLength + kSlack || std::abs(tb) > b.halfLength + kSlack) {
        return std::nullopt;
    }
    return std::pair{ta, tb};
}

} // namespace

StreetMap::StreetMap(const std::vector<eng::ObjectRef>& roads)
{
    for (const eng::ObjectRef& road : roads) {
        if (road) {
            streets_.push_back(streetOf(*road));
        }
    }
}

StreetMap::Street StreetMap::streetOf(const eng::GameObject& road)
{
    const eng::Transform& t = road.transform();
    const eng::Vec3 scale = t.lossyScale();
    const bool alongZ = std::abs(scale.z) >= std::abs(scale.x);
    eng::Vec3 along = alongZ ? t.forward() : t.right();
    along.y = 0.0f;
    // A box stood on end has no level direction, and normalizing a zero vector would give NaN, so
    // +z stands in.
    along = level(along) > 0.0f ? glm::normalize(along) : eng::Vec3(0.0f, 0.0f, 1.0f);
    return {t.position(), along, std::abs(alongZ ? scale.z : scale.x) * 0.5f,
            std::abs(alongZ ? scale.x : scale.z) * 0.5f};
}

std::optional<StreetMap::Spot> StreetMap::nearest(const eng::Vec3& at, float endClearance) const
{
    std::optional<Spot> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        const Street& s = streets_[i];
        // On a street shorter than twice the clearance this leaves 0, so the spot is its middle; a
        // negative reach would give clamp crossed bounds.
        const float reach = std::max(0.0f, s.halfLength - endClearance);
        const float along = std::clamp(glm::dot(at - s.middle, s.along), -reach, reach);
        const eng::Vec3 point = s.middle + s.along * along;
        const float distance = level(at - point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Spot{point, i, along};
        }
    }
    return best;
}

bool StreetMap::contains(const eng::Vec3& at, float margin) const
{
    // Without streets nowhere counts as outside; the empty bounds below would otherwise reject
    // every place.
    if (streets_.empty()) {
        return true;
    }
    // The y of these holds the world's z. Starting inside out makes the first corner set both
    // bounds.
    eng::Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Street& s : streets_) {
        for (const float a : {-s.halfLength, s.halfLength}) {
            for (const float b : {-s.halfWidth, s.halfWidth}) {
                const eng::Vec3 corner = s.middle + s.along * a + across(s) * b;
                low = glm::min(low, eng::Vec2(corner.x, corner.z));
                high = glm::max(high, eng::Vec2(corner.x, corner.z));
            }
        }
    }
    return at.x >= low.x - margin && at.x <= high.x + margin && at.z >= low.y - margin && at.z <= high.y + margin;
}

// A small graph: the two ends of the way, every crossing and every street's
// ends, joined along each street to their neighbours on it; the town has a
// few dozen of them at most, so a plain Dijkstra does.
std::vector<eng::Vec3> StreetMap::route(const eng::Vec3& from, const eng::Vec3& to) const
{
    const std::optional<Spot> start = nearest(from), goal = nearest(to);
    if (!start || !goal) {
        return {};
    }
    std::vector<eng::Vec3> nodes;
    std::vector<std::vector<std::pair<float, std::size_t>>> onStreet(streets_.size());
    auto add = [&](std::size_t street, float along) {
        const Street& s = streets_[street];
        nodes.push_back(s.middle + s.along * along);
        onStreet[street].emplace_back(along, nodes.size() - 1);
        return nodes.size() - 1;
    };
    const std::size_t startNode = add(start->street, start->along);
    const std::size_t goalNode = add(goal->street, goal->along);
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        add(i, -streets_[i].halfLength);
        add(i, streets_[i].halfLength);
        for (std::size_t j = i + 1; j < streets_.size(); ++j) {
            if (const auto at = crossing(streets_[i], streets_[j])) {
                const std::size_t node = add(i, at->first);
                // The same node goes on both lists, which is what links the two streets.
                onStreet[j].emplace_back(at->second, node);
            }
        }
    }
    std::vector<std::vector<std::pair<std::size_t, float>>> links(nodes.size());
    for (auto& list : onStreet) {
        // Once sorted by distance, a point needs links only to its neighbours; longer stretches
        // add up from these.
        std::sort(list.begin(), list.end());
        for (std::size_t k = 1; k < list.size(); ++k) {
            const float length = list[k].first - list[k - 1].first;
            links[list[k - 1].second].emplace_back(list[k].second, length);
            links[list[k].second].emplace_back(list[k - 1].second, length);
        }
    }
    std::vector<float> cost(nodes.size(), std::numeric_limits<float>::infinity());
    // nodes.size() is no valid index and stands for none, which ends the walk back at the start.
    std::vector<std::size_t> previous(nodes.size(), nodes.size());
    std::vector<bool> done(nodes.size(), false);
    cost[startNode] = 0.0f;
    for (std::size_t round = 0; round < nodes.size(); ++round) {
        std::size_t best = nodes.size();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!done[i] && (best == nodes.size() || cost[i] < cost[best])) {
                best = i;
            }
        }
        // Stops when nothing is left, when the rest cannot be reached, or when the goal's cost is
        // final.
        if (best == nodes.size() || !std::isfinite(cost[best]) || best == goalNode) {
            break;
        }
        done[best] = true;
        for (const auto& [next, length] : links[best]) {
            if (cost[best] + length < cost[next]) {
                cost[next] = cost[best] + length;
                previous[next] = best;
            }
        }
    }
    if (!std::isfinite(cost[goalNode])) {
        // No way through: only the point nearest the start is returned.
        return {nodes[startNode]};
    }
    std::vector<eng::Vec3> way;
    for (std::size_t i = goalNode; i != nodes.size(); i = previous[i]) {
        // Nodes can coincide, as when the start lies on a crossing; a repeated point is dropped.
        if (way.empty() || level(way.back() - nodes[i]) > 1e-3f) {
            way.push_back(nodes[i]);
        }
    }
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace sniper
