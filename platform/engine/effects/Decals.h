#pragma once

#include <cstddef>
#include <deque>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Subsystem.h"

namespace eng {

// Marks left on surfaces (bullet holes), drawn flat on the surface in the same
// batch as the particles. There are at most `cap` of them: a new mark beyond
// the cap removes the oldest first, so a long fight never slows the game.
class Decals : public Subsystem {
public:
    static constexpr std::size_t kDefaultCap = 64;

    struct Decal {
        Vec3 position{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
        float size = 0.1f;
        Color color = Color::black();
        // Turn about the normal in degrees, so the marks do not all look alike.
        float spin = 0.0f;
    };

    explicit Decals(std::size_t cap = kDefaultCap) : cap_(cap) {}

    void add(const Decal& decal);
    void clear() { decals_.clear(); }
    std::size_t cap() const { return cap_; }
    std::size_t count() const { return decals_.size(); }
    // Oldest first.
    const std::deque<Decal>& decals() const { return decals_; }

    void sceneUnloading(Scene&) override { clear(); }

private:
    std::size_t cap_;
    std::deque<Decal> decals_;
};

} // namespace eng
