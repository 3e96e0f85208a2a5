#pragma once

// Private to the physics layer: only its .cpp files and its tests include this.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/ColumnTable.h"

namespace eng {

// The broadphase's boxes filed by the columns of a grid over the ground
// plane, for ray casts. A ray through Bullet's trees tests two boxes on each
// level from the top down, so every ray costs more the more the world holds,
// however near its hit; along the grid a ray visits only the columns it
// crosses, nearest first, and stops at the first column that starts beyond
// its closest hit. Boxes wider than a few columns (a ground, a terrain) are
// kept apart and offered to every ray. A column's boxes are offered one by
// one, which suits levels whose props stand apart; a heap of hundreds in one
// column would want a tree of its own.
//
// Most boxes lie in one column, and a ray cannot meet those twice; only
// boxes spanning several columns carry the mark of the last walk that met
// them, so a ray reads a column's proxies and nothing else for the rest.
class RayGrid {
public:
    static constexpr btScalar kCellSize = 8;  // metres, about a level's props and animals
    static constexpr int kWideCells = 16;     // a box spanning more columns than this is wide

    // What a ray does with the boxes the grid offers it.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void visit(btBroadphaseProxy& proxy) = 0;
        // How far along the ray the closest hit so far lies.
        virtual btScalar reach() const = 0;
    };

    RayGrid() = default;
    RayGrid(const RayGrid&) = delete;
    RayGrid& operator=(const RayGrid&) = delete;

    // The proxy's own box (m_aabbMin, m_aabbMax) decides where it is filed.
    void insert(btBroadphaseProxy& proxy);
    void update(btBroadphaseProxy& proxy);
    void remove(btBroadphaseProxy& proxy);

    // Offers each proxy once: the wide ones, then those filed in the columns
    // the segment crosses, column by column from `from`.
    void walk(const btVector3& from, const btVector3& to, Visitor& visitor) const;

private:
    struct Cells {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        bool wide = false;
        bool operator==(const Cells&) const = default;
    };
    struct Entry {
        btBroadphaseProxy* proxy;
        Cells cells;
        mutable std::uint64_t walked = 0; // the last walk that offered it
    };
    struct Slot {
        btBroadphaseProxy* proxy;
        // Set when the box spans several columns, whose walks must not offer it twice.
        const Entry* spanning;
    };

    static Cells cellsOf(const btBroadphaseProxy& proxy);
    static std::int64_t key(int x, int z);
    void file(Entry& e);
    void unfile(Entry& e);
    // Each column the cells cover, made if it is new.
    template <class Fn> void forEachColumn(const Cells& cells, Fn fn)
    {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            for (int z = cells.z0; z <= cells.z1; ++z) {
                fn(columns_[key(x, z)]);
            }
        }
    }
    bool firstMeeting(const Entry& e) const;
    void offerColumn(int x, int z, Visitor& visitor) const;
    // The part of the segment over the filed columns, as distances along it.
    bool clip(const btVector3& from, const btVector3& direction, btScalar length, btScalar& enter,
              btScalar& exit) const;

    std::unordered_map<const btBroadphaseProxy*, std::unique_ptr<Entry>> entries_;
    ColumnTable<std::vector<Slot>> columns_; // a column, once filed, stays
    std::vector<Entry*> wide_;
    Cells bounds_;          // every column filed so far, which only grows
    bool anyFiled_ = false;
    mutable std::uint64_t walks_ = 0;
};

} // namespace eng
