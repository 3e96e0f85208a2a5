#pragma once

// Private to the physics layer: only its .cpp files and its tests include this.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace eng {

// Rebuilds a bounding-volume tree from the top by the surface area
// heuristic, reusing its own nodes, so every leaf stays where its owner
// points. Bullet's own rebuild splits at the middle of the boxes' centres,
// which leaves a ground that spans the level deep in the tree: each of its
// ancestors then spans the level too, and every box query (Bullet's search
// for pairs, the trigger volumes', a sphere overlap) enters them all. Here such a box is set beside the rest near the top, and
// the rest is split where the two halves' boxes cost least to enter.
class TreeShaper {
public:
    static void reshape(btDbvt& tree);

private:
    struct Leaf {
        btDbvtNode* node;
        btVector3 centre;
    };

    explicit TreeShaper(btDbvt& tree);
    void gather(btDbvtNode* node);
    btDbvtNode* build(Leaf* first, Leaf* last, btDbvtNode* parent);
    // Orders a run of leaves into two and returns where the second begins.
    Leaf* partition(Leaf* first, Leaf* last) const;
    // A leaf so large beside the others that it should stand alone.
    static Leaf* oversized(Leaf* first, Leaf* last);

    std::vector<Leaf> leaves_;
    std::vector<btDbvtNode*> spare_; // the tree's inner nodes, to be linked afresh
};

} // namespace eng
