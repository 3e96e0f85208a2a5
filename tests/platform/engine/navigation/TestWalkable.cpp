#include "tests/platform/engine/navigation/TestWalkable.h"

namespace testing_support {

namespace {

const eng::Registration<TestWalkable> registration("TestWalkable", [](eng::TypeBuilder<TestWalkable>& t) {
    t.field("size", &TestWalkable::size).field("walkable", &TestWalkable::walkable);
});

// Two triangles a-b-c, a-c-d; the corners go clockwise seen from the side
// the face looks out to, so (b - a) x (c - a) points out.
void quad(std::vector<eng::Vec3>& v, std::vector<int>& idx, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 d)
{
    const int base = static_cast<int>(v.size());
    v.insert(v.end(), {a, b, c, d});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void TestWalkable::appendWorldTriangles(std::vector<eng::Vec3>& vertices, std::vector<int>& indices) const
{
    const eng::Vec3 o = transform().position();
    const float x0 = o.x - size.x / 2, x1 = o.x + size.x / 2;
    const float z0 = o.z - size.z / 2, z1 = o.z + size.z / 2;
    const float y0 = o.y, y1 = o.y + size.y;
    quad(vertices, indices, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});
    if (size.y <= 0.0f) {
        return;
    }
    quad(vertices, indices, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}); // faces -z
    quad(vertices, indices, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}); // faces +z
    quad(vertices, indices, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}); // faces -x
    quad(vertices, indices, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // faces +x
}

} // namespace testing_support
