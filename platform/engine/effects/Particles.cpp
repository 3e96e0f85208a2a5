/*
 * Fills a fixed pool with randomised particles and ages them. A burst becomes single particles,
 * each appended while there is room and otherwise written over the slot at oldest_. Each step
 * moves them all and, when some have died, closes the gaps in age order.
 */
#include "platform/engine/effects/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Random.h"

namespace eng {

namespace {

// A direction within `degrees` of `axis`, spread evenly over the cone's cap.
Vec3 withinCone(const Vec3& axis, float degrees)
{
    const Vec3 forward = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kUp;
    const float cosMax = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
    // Equal steps of height on a unit sphere cover equal areas, so drawing the cosine, not the
    // angle, avoids crowding at the axis; 60 degrees gives 0.5 to 1.
    const float z = Random::range(cosMax, 1.0f);
    const float turn = Random::range(0.0f, 6.2831853f);
    const float side = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // The up hint must not be parallel to forward, so a nearly vertical axis switches to another.
    const Quat toAxis = lookRotation(forward, std::abs(forward.y) < 0.99f ? kUp : kForward);
    return toAxis * Vec3(side * std::cos(turn), side * std::sin(turn), z);
}

} // namespace

// At least 1, since add takes a remainder by the budget.
Particles::Particles(std::size_t budget) : budget_(std::max<std::size_t>(budget, 1)) { live_.reserve(budget_); }

void Particles::emit(const ParticleBurst& burst)
{
    const int count = std::clamp(burst.count, 0, static_cast<int>(budget_));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = burst.position;
        const float share = Random::range(std::clamp(burst.speedJitter, 0.0f, 1.0f), 1.0f);
        p.velocity = withinCone(burst.direction, burst.spread) * burst.speed * share;
        p.color = burst.color;
        p.size = burst.size;
        p.endSize = burst.size * burst.endSize;
        p.gravity = burst.gravity;
        p.lifetime = std::max(burst.lifetime, 1e-3f);
        add(p);
    }
}

void Particles::add(const Particle& p)
{
    if (live_.size() < budget_) {
        live_.push_back(p);
        return;
    }
    live_[oldest_] = p;
    oldest_ = (oldest_ + 1) % budget_;
}

void Particles::advance(float dt)
{
    // Written negated so that a NaN step is turned away too.
    if (!(dt > 0.0f)) {
        return;
    }
    for (Particle& p : live_) {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        p.position += p.velocity * dt;
    }
    const auto isDead = [](const Particle& p) { return p.age >= p.lifetime; };
    if (std::none_of(live_.begin(), live_.end(), isDead)) {
        return;
    }
    // Oldest first before the gap closes, so the ring starts afresh at 0.
    std::rotate(live_.begin(), live_.begin() + static_cast<std::ptrdiff_t>(oldest_), live_.end());
    oldest_ = 0;
    // Lifetimes differ between bursts, so the dead may lie anywhere; remove_if keeps the survivors
    // in order.
    live_.erase(std::remove_if(live_.begin(), live_.end(), isDead), live_.end());
}

} // namespace eng
