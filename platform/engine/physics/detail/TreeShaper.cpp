#include "platform/engine/physics/detail/TreeShaper.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/engine/physics/detail/BulletInternals.h"

namespace eng {

namespace {

constexpr int kBins = 16;

// Half a box's surface area: what the chance of a ray or a box entering it
// grows with.
btScalar area(const btDbvtVolume& box)
{
    const btVector3 l = box.Lengths();
    return l.x() * l.y() + l.y() * l.z() + l.z() * l.x();
}

struct Bin {
    btDbvtVolume box = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));
    int count = 0;

    void add(const btDbvtVolume& other)
    {
        if (count++ == 0) {
            box = other;
        } else {
            Merge(box, other, box);
        }
    }
    void add(const Bin& other)
    {
        if (other.count == 0) {
            return;
        }
        const int before = count;
        add(other.box);
        count = before + other.count;
    }
    btScalar cost() const { return count == 0 ? btScalar(0) : area(box) * btScalar(count); }
};

} // namespace

void TreeShaper::reshape(btDbvt& tree)
{
    if (!tree.m_root) {
        return;
    }
    TreeShaper shaper(tree);
    Leaf* first = shaper.leaves_.data();
    BulletInternals::setRoot(tree, shaper.build(first, first + shaper.leaves_.size(), nullptr));
}

TreeShaper::TreeShaper(btDbvt& tree)
{
    leaves_.reserve(static_cast<std::size_t>(tree.m_leaves));
    spare_.reserve(static_cast<std::size_t>(tree.m_leaves));
    gather(tree.m_root);
}

// Without recursion: the tree being reshaped may be as deep as a list.
void TreeShaper::gather(btDbvtNode* root)
{
    std::vector<btDbvtNode*> stack{root};
    while (!stack.empty()) {
        btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            leaves_.push_back({node, node->volume.Center()});
            continue;
        }
        spare_.push_back(node);
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
    }
}

btDbvtNode* TreeShaper::build(Leaf* first, Leaf* last, btDbvtNode* parent)
{
    if (last - first == 1) {
        BulletInternals::linkLeaf(*first->node, parent);
        return first->node;
    }
    btDbvtNode* node = spare_.back();
    spare_.pop_back();
    Leaf* middle = last - 1;
    if (Leaf* big = oversized(first, last)) {
        std::iter_swap(big, middle);
    } else {
        middle = partition(first, last);
    }
    btDbvtNode* firstChild = build(first, middle, node);
    btDbvtNode* secondChild = build(middle, last, node);
    BulletInternals::linkBranch(*node, parent, firstChild, secondChild);
    return node;
}

// A leaf whose box is at least half the run's and far larger than any other
// (a ground under a level): beside it, the others would only enlarge every
// box it shared a branch with.
TreeShaper::Leaf* TreeShaper::oversized(Leaf* first, Leaf* last)
{
    Bin all;
    Leaf* largest = nullptr;
    btScalar largestArea = 0;
    btScalar runnerUp = 0;
    for (Leaf* l = first; l != last; ++l) {
        all.add(l->node->volume);
        const btScalar a = area(l->node->volume);
        if (!largest || a > largestArea) {
            runnerUp = largestArea;
            largest = l;
            largestArea = a;
        } else {
            runnerUp = std::max(runnerUp, a);
        }
    }
    return largestArea * 2 >= area(all.box) && largestArea > runnerUp * 4 ? largest : nullptr;
}

// Binned by centre along each axis in turn; the split whose two boxes, each
// weighted by its leaves, have the least area wins.
TreeShaper::Leaf* TreeShaper::partition(Leaf* first, Leaf* last) const
{
    btVector3 low = first->centre;
    btVector3 high = first->centre;
    for (const Leaf* l = first; l != last; ++l) {
        low.setMin(l->centre);
        high.setMax(l->centre);
    }
    // Physics can hand over a box that is infinite or not a number (a body
    // flung beyond the range of a float): such a leaf goes to the first bin,
    // and no bin index ever leaves the bins.
    auto binOf = [&](const Leaf& l, int axis) {
        const btScalar t = (l.centre[axis] - low[axis]) / (high[axis] - low[axis]);
        if (!(t > 0)) {
            return 0;
        }
        return t >= 1 ? kBins - 1 : std::min(kBins - 1, static_cast<int>(t * kBins));
    };
    btScalar bestCost = std::numeric_limits<btScalar>::max();
    int bestAxis = -1;
    int bestBin = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (high[axis] <= low[axis]) {
            continue;
        }
        std::array<Bin, kBins> bins{};
        for (const Leaf* l = first; l != last; ++l) {
            bins[static_cast<std::size_t>(binOf(*l, axis))].add(l->node->volume);
        }
        std::array<btScalar, kBins> aboveCost{};
        Bin above;
        for (int b = kBins - 1; b > 0; --b) {
            above.add(bins[static_cast<std::size_t>(b)]);
            aboveCost[static_cast<std::size_t>(b)] = above.cost();
        }
        Bin below;
        for (int b = 1; b < kBins; ++b) {
            below.add(bins[static_cast<std::size_t>(b - 1)]);
            const btScalar cost = below.cost() + aboveCost[static_cast<std::size_t>(b)];
            if (below.count > 0 && below.count < last - first && cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestBin = b;
            }
        }
    }
    // Every centre alike: any split is as good.
    Leaf* middle = first + (last - first) / 2;
    if (bestAxis >= 0) {
        Leaf* split = std::partition(first, last, [&](const Leaf& l) { return binOf(l, bestAxis) < bestBin; });
        // Boxes that are not numbers must not leave a half empty either.
        if (split != first && split != last) {
            middle = split;
        }
    }
    return middle;
}

} // namespace eng
