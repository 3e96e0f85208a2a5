/*
 * Checks that reshaping a Bullet bounding-volume tree gives a shallow tree without losing or
 * unlinking a leaf. Trees are filled through Bullet's own insert, reshaped in place, and then
 * walked link by link, measured for depth, or queried and compared with a direct test of the
 * leaves. Leaves are tracked by node address, so a reshape must keep the same leaf nodes and may
 * only rearrange what lies above them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/engine/physics/detail/TreeShaper.h"

namespace {

btDbvtVolume box(float x, float y, float z, float half)
{
    return btDbvtVolume::FromCE(btVector3(x, y, z), btVector3(half, half, half));
}

// Gathers the leaves that collideTV hands over; being a set, it compares equal whatever order the
// tree visits them in.
struct Collect : btDbvt::ICollide {
    std::set<const btDbvtNode*> found;
    void Process(const btDbvtNode* leaf) override { found.insert(leaf); }
};

// Counts nodes on the longest way down, so a lone leaf has depth 1. The node must not be null, and
// an inner node has two children.
int depth(const btDbvtNode* node)
{
    return node->isleaf() ? 1 : 1 + std::max(depth(node->childs[0]), depth(node->childs[1]));
}

// Every link both ways, every box holding its children; returns the leaves.
std::set<const btDbvtNode*> checkLinks(const btDbvt& tree)
{
    std::set<const btDbvtNode*> leaves;
    std::vector<const btDbvtNode*> stack{tree.m_root};
    // Reads through the root, so the tree must not be empty.
    EXPECT_EQ(tree.m_root->parent, nullptr);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            leaves.insert(node);
            continue;
        }
        for (const btDbvtNode* child : node->childs) {
            EXPECT_EQ(child->parent, node);
            EXPECT_TRUE(node->volume.Contain(child->volume));
            stack.push_back(child);
        }
    }
    return leaves;
}

// A level as a scene builds it: a 16 x 16 grid of crates inserted row by
// row, with the ground that spans them all arriving halfway through.
class TreeShaperTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 256; ++i) {
            if (i == 128) {
                // Spans -10 to 70 in x and z, well past the crates, whose centres run from 0 to
                // 60. With it the tree holds 257 leaves.
                ground = tree.insert(btDbvtVolume::FromCE(btVector3(30, -1, 30), btVector3(40, 0.5f, 40)), nullptr);
                leaves.insert(ground);
            }
            leaves.insert(tree.insert(box(static_cast<float>(i % 16) * 4, 0, static_cast<float>(i / 16) * 4, 0.5f),
                                      nullptr));
        }
    }

    std::set<const btDbvtNode*> query(const btDbvtVolume& region) const
    {
        Collect c;
        tree.collideTV(tree.m_root, region, c);
        return c.found;
    }

    // The reference answer: tests each tracked leaf directly, without using the tree's inner
    // nodes, so a wrong link or box there cannot affect it.
    std::set<const btDbvtNode*> bruteForce(const btDbvtVolume& region) const
    {
        std::set<const btDbvtNode*> found;
        for (const btDbvtNode* leaf : leaves) {
            if (Intersect(leaf->volume, region)) {
                found.insert(leaf);
            }
        }
        return found;
    }

    btDbvt tree;
    btDbvtNode* ground = nullptr;
    std::set<const btDbvtNode*> leaves;
};

TEST_F(TreeShaperTest, KeepsEveryLeafLinkedAndPutsTheGroundAtTheTop)
{
    eng::TreeShaper::reshape(tree);
    EXPECT_EQ(checkLinks(tree), leaves);
    EXPECT_EQ(tree.m_leaves, 257);
    EXPECT_TRUE(tree.m_root->childs[0] == ground || tree.m_root->childs[1] == ground);
    EXPECT_LE(depth(tree.m_root), 12); // a balanced tree of 256 crates is 9 deep
}

TEST_F(TreeShaperTest, AReshapedTreeAnswersAndChangesAsBefore)
{
    eng::TreeShaper::reshape(tree);
    // These catch, in turn, four crates (at 8 and 12 each way) with the ground, the last crate
    // alone, nothing, and the whole level.
    const btDbvtVolume regions[] = {box(10, 0, 10, 3), box(60, 0, 60, 0.2f), box(-20, 0, 0, 1), box(30, -1, 30, 50)};
    for (const auto& region : regions) {
        EXPECT_EQ(query(region), bruteForce(region));
    }
    // Bullet's own upkeep goes on from the new shape.
    for (auto it = leaves.begin(); it != leaves.end();) {
        if (*it != ground && std::distance(leaves.begin(), it) % 2 == 0) {
            tree.remove(const_cast<btDbvtNode*>(*it));
            it = leaves.erase(it);
        } else {
            ++it;
        }
    }
    leaves.insert(tree.insert(box(100, 0, 100, 1), nullptr));
    // Takes leaves out and puts them back over eight passes, which relies on the parent links the
    // reshape left.
    tree.optimizeIncremental(8);
    EXPECT_EQ(checkLinks(tree), leaves);
    for (const auto& region : regions) {
        EXPECT_EQ(query(region), bruteForce(region));
    }
}

TEST(TreeShaperEdgeTest, EmptyTinyAndStackedTreesReshape)
{
    btDbvt empty;
    eng::TreeShaper::reshape(empty);
    EXPECT_EQ(empty.m_root, nullptr);

    btDbvt one;
    btDbvtNode* only = one.insert(box(0, 0, 0, 1), nullptr);
    eng::TreeShaper::reshape(one);
    // A lone leaf is itself the root, and must stay the same node.
    EXPECT_EQ(one.m_root, only);

    // Boxes all at one centre leave no axis to split along.
    btDbvt stacked;
    for (int i = 0; i < 20; ++i) {
        stacked.insert(box(0, 0, 0, 1), nullptr);
    }
    eng::TreeShaper::reshape(stacked);
    EXPECT_EQ(checkLinks(stacked).size(), 20u);
    // Twenty leaves need five levels of halving, 2^5 = 32, plus the leaf itself: 6 is as shallow
    // as they can go, so ties must still be split evenly.
    EXPECT_LE(depth(stacked.m_root), 6);
}

// Physics can leave a box infinite or not a number: a body flung beyond the
// range of a float. The others must still be split and every leaf kept.
TEST(TreeShaperEdgeTest, BoxesThatAreNotFiniteKeepEveryLeafLinked)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    btDbvt tree;
    std::set<const btDbvtNode*> inserted;
    for (int i = 0; i < 64; ++i) {
        inserted.insert(tree.insert(box(static_cast<float>(i % 8) * 4, 0, static_cast<float>(i / 8) * 4, 0.5f), nullptr));
        if (i % 16 == 0) {
            inserted.insert(tree.insert(box(nan, 0, 0, 1), nullptr));
            // The middle of this box is not a number either, as -inf + inf has no value.
            inserted.insert(tree.insert(btDbvtVolume::FromMM(btVector3(-inf, 0, 0), btVector3(inf, 1, 1)), nullptr));
            inserted.insert(tree.insert(box(inf, -inf, nan, 1), nullptr));
        }
    }
    eng::TreeShaper::reshape(tree);

    // checkLinks does not fit here: comparisons with a value that is not a number are false, so
    // its containment check would fail on sound links. This walk checks only parents and leaves.
    std::set<const btDbvtNode*> reached;
    std::vector<const btDbvtNode*> stack{tree.m_root};
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            reached.insert(node);
            continue;
        }
        for (const btDbvtNode* child : node->childs) {
            // An assertion that ends the test, so a broken link is not followed further.
            ASSERT_EQ(child->parent, node);
            stack.push_back(child);
        }
    }
    // 64 crates and 4 rounds of 3 odd boxes make 76 leaves, each to be reached as the node that
    // was inserted.
    EXPECT_EQ(reached, inserted);
}

} // namespace
