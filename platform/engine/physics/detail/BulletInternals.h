#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace eng {

// Every place the physics layer reaches past Bullet's interface into how
// Bullet works inside: fields its classes expose for their own use, what
// their trees' leaves hold, and trees relinked in place. Bullet promises
// none of it, so a new Bullet version is checked here first.
//
// Tested with Bullet 3.24 (Debian 12's libbullet-dev 3.24+dfsg-2).
// Inline, as some of them run for every pair a step looks at.
//
// Walking a tree's nodes (their boxes, children and data) is Bullet's own
// interface to its trees and is not gathered here. Besides the calls below,
// the layer relies on two habits of the broadphase: every change of a box
// goes through its setAabb (IndexedBroadphase files boxes for rays there),
// and a box left alone for a few steps moves into its tree of still boxes
// (which is why still colliders sleep).
class BulletInternals {
public:
    // The broadphase keeps its boxes in two trees (Bullet's "sets"): moving
    // and still. The world's broadphase is always a btDbvtBroadphase.
    static btDbvt& movingTree(btBroadphaseInterface& broadphase)
    {
        return static_cast<btDbvtBroadphase&>(broadphase).m_sets[btDbvtBroadphase::DYNAMIC_SET];
    }
    static btDbvt& stillTree(btBroadphaseInterface& broadphase)
    {
        return static_cast<btDbvtBroadphase&>(broadphase).m_sets[btDbvtBroadphase::FIXED_SET];
    }

    // The collision object a leaf of either broadphase tree stands for: the
    // leaf holds the object's broadphase proxy.
    static btCollisionObject& objectOfLeaf(const btDbvtNode& broadphaseLeaf)
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(broadphaseLeaf.data);
        return *static_cast<btCollisionObject*>(proxy->m_clientObject);
    }

    // Pairs between a moved box and the rest are sought in the broadphase's
    // pass once a step rather than at each box update.
    static void deferPairSearch(btDbvtBroadphase& broadphase) { broadphase.m_deferedcollide = true; }

    // How much larger than its object the broadphase keeps a box, so that an
    // object creeping along is not reinserted every step.
    static btScalar boxMargin() { return gDbvtMargin; }

    // Gives an object in the world a new group without taking it out: rays
    // read the group from its proxy each time they meet it, and pairs never
    // depend on it (every object joins with a full mask).
    static void setGroup(btCollisionObject& object, int group)
    {
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            proxy->m_collisionFilterGroup = group;
        }
    }

    // Relinking a tree in place, which Bullet's trees never expect of anyone
    // else: the root, and a node's place under its parent.
    static void setRoot(btDbvt& tree, btDbvtNode* root) { tree.m_root = root; }
    static void linkLeaf(btDbvtNode& leaf, btDbvtNode* parent) { leaf.parent = parent; }
    // Also sets the node's box to the one around both children.
    static void linkBranch(btDbvtNode& node, btDbvtNode* parent, btDbvtNode* first, btDbvtNode* second)
    {
        node.parent = parent;
        node.childs[0] = first;
        node.childs[1] = second;
        Merge(first->volume, second->volume, node.volume);
    }
};

} // namespace eng
