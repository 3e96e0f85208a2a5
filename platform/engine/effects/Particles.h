#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/effects/ParticleLook.h"

namespace eng {

// One burst of billboard particles: `count` of them leave `position` within
// `spread` degrees of `direction`, at `speed` (each a random share of it
// between `speedJitter` and 1), and fade and shrink out over `lifetime`.
struct ParticleBurst : ParticleLook {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 1.0f, 0.0f};
};

// The live particles of the running scene, on a fixed budget: a burst that
// finds the pool full takes the places of the oldest particles, so a storm of
// shots never costs more than the budget. They move on the engine's scaled
// clock (a paused game holds them still) and are drawn in one batch.
class Particles : public Subsystem {
public:
    static constexpr std::size_t kDefaultBudget = 2048;

    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Color color;
        float size = 0.1f;
        float endSize = 0.1f;
        float gravity = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        // 0 at birth to 1 at death.
        float progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
        float currentSize() const { return size + (endSize - size) * progress(); }
        float opacity() const { return color.a * (1.0f - progress()); }
    };

    explicit Particles(std::size_t budget = kDefaultBudget);

    void emit(const ParticleBurst& burst);
    void advance(float dt);
    void clear() { live_.clear(); }

    std::size_t budget() const { return budget_; }
    std::size_t liveCount() const { return live_.size(); }
    const std::vector<Particle>& live() const { return live_; }

    void sceneUnloading(Scene&) override { clear(); }
    void lateFrame(float dt) override { advance(dt); }

private:
    void add(const Particle& p);

    std::size_t budget_;
    // Oldest first from `oldest_` on, wrapping round once the pool is full.
    std::vector<Particle> live_;
    std::size_t oldest_ = 0;
};

} // namespace eng
