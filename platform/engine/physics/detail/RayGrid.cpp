/*
 * Files proxies under the ground columns their boxes cover and walks segments through those
 * columns. entries_ owns the entries, while wide_ and the slots of spanning boxes point into it,
 * so file and unfile must keep all of them in step. A walk offers the wide boxes, clips the
 * segment to the filed bounds, then steps from column to column until it leaves them or passes the
 * visitor's reach. Walks share a counter and marks that change although walk is const, so two must
 * not overlap.
 */
#include "platform/engine/physics/detail/RayGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// The column a coordinate falls in, unless it is too far out (or not a
// number) to name one.
bool columnOf(btScalar v, int& column)
{
    // Floor keeps negative coordinates apart from positive ones: -1 / 8 gives column -1, where a
    // plain cast would give 0.
    const btScalar c = std::floor(v / RayGrid::kCellSize);
    // The negated comparison also catches NaN, and the limit keeps the cast within the range of
    // int.
    if (!(std::abs(c) < btScalar(1e8))) {
        return false;
    }
    column = static_cast<int>(c);
    return true;
}

} // namespace

RayGrid::Cells RayGrid::cellsOf(const btBroadphaseProxy& proxy)
{
    Cells c;
    if (!columnOf(proxy.m_aabbMin.x(), c.x0) || !columnOf(proxy.m_aabbMin.z(), c.z0) ||
        !columnOf(proxy.m_aabbMax.x(), c.x1) || !columnOf(proxy.m_aabbMax.z(), c.z1)) {
        // A box without a nameable column counts as wide, so rays are still offered it.
        c.wide = true;
        return c;
    }
    // The ends are inclusive: columns 0 to 15 differ by 15 and are still filed, while 0 to 16 is
    // wide.
    c.wide = c.x1 - c.x0 >= kWideCells || c.z1 - c.z0 >= kWideCells;
    return c;
}

std::int64_t RayGrid::key(int x, int z)
{
    // x fills the upper half and z the lower; the unsigned cast stops a negative z from spreading
    // its sign bits over x.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

void RayGrid::insert(btBroadphaseProxy& proxy)
{
    // The proxy must not be filed already, since replacing its entry would leave the old slots
    // behind.
    auto entry = std::make_unique<Entry>(Entry{&proxy, cellsOf(proxy)});
    file(*entry);
    entries_[&proxy] = std::move(entry);
}

// Runs for every box Bullet updates, most often a body creeping within the
// columns it already covers.
void RayGrid::update(btBroadphaseProxy& proxy)
{
    auto found = entries_.find(&proxy);
    if (found == entries_.end()) {
        return;
    }
    Entry& e = *found->second;
    const Cells now = cellsOf(proxy);
    if (now == e.cells) {
        return;
    }
    // unfile finds the columns through the old cells, so it has to run before they are
    // overwritten.
    unfile(e);
    e.cells = now;
    file(e);
}

void RayGrid::remove(btBroadphaseProxy& proxy)
{
    auto found = entries_.find(&proxy);
    if (found == entries_.end()) {
        return;
    }
    unfile(*found->second);
    entries_.erase(found);
}

void RayGrid::file(Entry& e)
{
    if (e.cells.wide) {
        wide_.push_back(&e);
        return;
    }
    const bool spans = e.cells.x0 != e.cells.x1 || e.cells.z0 != e.cells.z1;
    const Slot slot{e.proxy, spans ? &e : nullptr};
    forEachColumn(e.cells, [&](std::vector<Slot>& column) { column.push_back(slot); });
    // The first box sets the bounds outright; growing them from the default zeros would always
    // include column 0.
    if (!anyFiled_) {
        bounds_ = e.cells;
        anyFiled_ = true;
    }
    bounds_.x0 = std::min(bounds_.x0, e.cells.x0);
    bounds_.z0 = std::min(bounds_.z0, e.cells.z0);
    bounds_.x1 = std::max(bounds_.x1, e.cells.x1);
    bounds_.z1 = std::max(bounds_.z1, e.cells.z1);
}

// Keeps the order of what stays, so rays meet boxes in the same order on every run.
void RayGrid::unfile(Entry& e)
{
    if (e.cells.wide) {
        std::erase(wide_, &e);
        return;
    }
    forEachColumn(e.cells, [&](std::vector<Slot>& column) {
        std::erase_if(column, [&](const Slot& s) { return s.proxy == e.proxy; });
    });
}

void RayGrid::walk(const btVector3& from, const btVector3& to, Visitor& visitor) const
{
    // A new number makes the marks of earlier walks stale without clearing them, and the first
    // walk is 1, so an unmarked entry's 0 never matches.
    ++walks_;
    for (const Entry* e : wide_) {
        visitor.visit(*e->proxy);
    }
    const btVector3 segment = to - from;
    const btScalar length = segment.length();
    if (!anyFiled_ || !(length > btScalar(0))) {
        return;
    }
    const btVector3 direction = segment / length;
    btScalar enter = 0;
    btScalar exit = 0;
    if (!clip(from, direction, length, enter, exit)) {
        return;
    }
    const btVector3 start = from + direction * enter;
    // Column by column in the order the segment enters them (a grid walk
    // after Amanatides and Woo), in distances along the segment.
    int column[2];
    int step[2];
    btScalar nextBoundary[2];
    btScalar across[2];
    const int axes[2] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        const int a = axes[i];
        const int low = i == 0 ? bounds_.x0 : bounds_.z0;
        const int high = i == 0 ? bounds_.x1 : bounds_.z1;
        // Entering through the upper edge floors to one column too far: with x1 = 3 the edge lies
        // at 32, and 32 / 8 = 4, which the clamp brings back to 3.
        column[i] = std::clamp(static_cast<int>(std::floor(start[a] / kCellSize)), low, high);
        const btScalar d = direction[a];
        step[i] = d > 0 ? 1 : (d < 0 ? -1 : 0);
        if (step[i] == 0) {
            nextBoundary[i] = across[i] = std::numeric_limits<btScalar>::infinity();
            continue;
        }
        // From x = 10 with d = 0.5 and enter = 0, the column is 1 and its far boundary 16, reached
        // at distance 12; each later column takes another 8 / 0.5 = 16.
        const btScalar boundary = static_cast<btScalar>(column[i] + (step[i] > 0 ? 1 : 0)) * kCellSize;
        nextBoundary[i] = enter + (boundary - start[a]) / d;
        across[i] = kCellSize / std::abs(d);
    }
    btScalar at = enter; // where the segment enters the current column
    // reach is asked again for each column, so a hit found in one can end the walk before the
    // next.
    while (at <= visitor.reach()) {
        offerColumn(column[0], column[1], visitor);
        // On a tie z steps first, and x follows at the same distance on the next round.
        const int i = nextBoundary[0] < nextBoundary[1] ? 0 : 1;
        at = nextBoundary[i];
        column[i] += step[i];
        nextBoundary[i] += across[i];
        if (at > exit || column[0] < bounds_.x0 || column[0] > bounds_.x1 || column[1] < bounds_.z0 ||
            column[1] > bounds_.z1) {
            return;
        }
    }
}

// False when an earlier column of this walk offered the box already.
bool RayGrid::firstMeeting(const Entry& e) const
{
    if (e.walked == walks_) {
        return false;
    }
    e.walked = walks_;
    return true;
}

void RayGrid::offerColumn(int x, int z, Visitor& visitor) const
{
    // A lookup with find adds no empty columns for ground the ray merely passes over.
    const std::vector<Slot>* column = columns_.find(key(x, z));
    if (!column) {
        return;
    }
    for (const Slot& slot : *column) {
        if (!slot.spanning || firstMeeting(*slot.spanning)) {
            visitor.visit(*slot.proxy);
        }
    }
}

bool RayGrid::clip(const btVector3& from, const btVector3& direction, btScalar length, btScalar& enter,
                   btScalar& exit) const
{
    enter = 0;
    exit = length;
    const int axes[2] = {0, 2};
    const btScalar low[2] = {bounds_.x0 * kCellSize, bounds_.z0 * kCellSize};
    // x1 and z1 name the last column, whose far edge lies one cell further on.
    const btScalar high[2] = {(bounds_.x1 + 1) * kCellSize, (bounds_.z1 + 1) * kCellSize};
    for (int i = 0; i < 2; ++i) {
        const btScalar o = from[axes[i]];
        const btScalar d = direction[axes[i]];
        // Dividing by zero here could give NaN for a segment running exactly along an edge, so a
        // parallel one is only tested for lying between the edges.
        if (d == btScalar(0)) {
            if (o < low[i] || o > high[i]) {
                return false;
            }
            continue;
        }
        btScalar t0 = (low[i] - o) / d;
        btScalar t1 = (high[i] - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

} // namespace eng
