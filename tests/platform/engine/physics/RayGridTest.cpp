#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/physics/detail/RayGrid.h"

namespace {

// Records what the grid offers; a box named `stopAt` ends the ray there.
struct Recorder : eng::RayGrid::Visitor {
    std::vector<int> offered;
    std::vector<btVector3> lowCorners; // of the boxes offered
    int stopAt = -1;
    btScalar stopDistance = std::numeric_limits<btScalar>::infinity();
    btScalar hitAt = std::numeric_limits<btScalar>::infinity();

    void visit(btBroadphaseProxy& proxy) override
    {
        const int id = proxy.m_uniqueId;
        offered.push_back(id);
        lowCorners.push_back(proxy.m_aabbMin);
        if (id == stopAt) {
            hitAt = stopDistance;
        }
    }
    btScalar reach() const override { return hitAt; }
};

class RayGridTest : public testing::Test {
protected:
    btBroadphaseProxy& add(int id, btVector3 min, btVector3 max)
    {
        proxies.push_back(std::make_unique<btBroadphaseProxy>(min, max, nullptr, 1, -1));
        proxies.back()->m_uniqueId = id;
        grid.insert(*proxies.back());
        return *proxies.back();
    }

    // Crates 1 m wide every 10 m along +X, from x = -30 (ids 0..7), and a ground.
    void SetUp() override
    {
        for (int i = 0; i < 8; ++i) {
            const btScalar x = -30 + 10 * i;
            add(i, {x - 0.5f, 0, -0.5f}, {x + 0.5f, 1, 0.5f});
        }
        add(100, {-500, -1, -500}, {500, 0, 500});
    }

    std::vector<int> walk(btVector3 from, btVector3 to, Recorder& r)
    {
        grid.walk(from, to, r);
        return r.offered;
    }

    eng::RayGrid grid;
    std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
};

TEST_F(RayGridTest, OffersWideBoxesThenColumnsInOrderEachOnce)
{
    struct Case {
        const char* what;
        btVector3 from, to;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {"along the row", {-40, 0.5f, 0}, {60, 0.5f, 0}, {100, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"back along it", {60, 0.5f, 0}, {-40, 0.5f, 0}, {100, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"starting by a crate's column", {5, 0.5f, 0}, {60, 0.5f, 0}, {100, 3, 4, 5, 6, 7}},
        {"straight down onto a crate", {10, 50, 0}, {10, -50, 0}, {100, 4}},
        {"beside the row", {-40, 0.5f, 30}, {60, 0.5f, 30}, {100}},
        {"from far outside", {-5000, 0.5f, 0.2f}, {5000, 0.5f, 0.2f}, {100, 0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Recorder r;
        EXPECT_EQ(walk(c.from, c.to, r), c.offered) << c.what;
    }
}

TEST_F(RayGridTest, StopsAtTheFirstColumnBeyondTheClosestHit)
{
    Recorder r;
    r.stopAt = 1; // a hit on crate 1's near face, 19.5 m along
    r.stopDistance = 19.5f;
    // Crate 2's column starts 24 m along, beyond the hit.
    EXPECT_EQ(walk({-40, 0.5f, 0}, {60, 0.5f, 0}, r), (std::vector<int>{100, 0, 1}));
}

TEST_F(RayGridTest, FollowsBoxesThatMoveAndForgetsRemovedOnes)
{
    btBroadphaseProxy& crate = *proxies[1];
    crate.m_aabbMin = btVector3(40, 0, 19.5f);
    crate.m_aabbMax = btVector3(41, 1, 20.5f);
    grid.update(crate);
    grid.remove(*proxies[2]);
    Recorder along;
    EXPECT_EQ(walk({-40, 0.5f, 0}, {60, 0.5f, 0}, along), (std::vector<int>{100, 0, 3, 4, 5, 6, 7}));
    Recorder across;
    EXPECT_EQ(walk({40.5f, 0.5f, -10}, {40.5f, 0.5f, 30}, across), (std::vector<int>{100, 7, 1}));

    // Moved within its column, a box is offered where it is now.
    crate.m_aabbMin = btVector3(41, 0, 19.5f);
    crate.m_aabbMax = btVector3(42, 1, 20.5f);
    grid.update(crate);
    Recorder again;
    walk({40.5f, 0.5f, -10}, {40.5f, 0.5f, 30}, again);
    ASSERT_EQ(again.offered, (std::vector<int>{100, 7, 1}));
    EXPECT_EQ(again.lowCorners[2], btVector3(41, 0, 19.5f));

    // A box no column can hold (here not a number) is offered to every ray.
    btBroadphaseProxy& lost = add(200, {std::numeric_limits<btScalar>::quiet_NaN(), 0, 0}, {1, 1, 1});
    Recorder anywhere;
    EXPECT_EQ(walk({0, 50, 300}, {1, 50, 300}, anywhere), (std::vector<int>{100, 200}));
    grid.remove(lost);
}

} // namespace
