#include "platform/fps_kit/BodyWalker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Kept between the capsule and what it touches, so rays start clear of it.
constexpr float kSkin = 0.01f;
// Wall rays may go round a corner this many times in one step.
constexpr int kSlides = 3;
// A ray that meets the walker's own colliders goes on this many times.
constexpr int kSelfPasses = 4;

Vec3 flat(Vec3 v)
{
    v.y = 0.0f;
    return v;
}

} // namespace

float BodyWalker::clampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

void BodyWalker::setInput(const WalkerInput& input)
{
    // A jump is taken on the press, not while the button is held.
    if (input.jump && !input_.jump) {
        jumpWanted_ = true;
    }
    input_ = input;
}

void BodyWalker::setInputEnabled(bool enabled)
{
    inputEnabled_ = enabled;
    if (!enabled) {
        jumpWanted_ = false;
        sprinting_ = false;
    }
}

void BodyWalker::onEnabled()
{
    grounded_ = false;
    verticalSpeed_ = 0.0f;
    fallTop_ = feetY();
}

float BodyWalker::feetY() const { return transform().position().y - height * 0.5f; }

void BodyWalker::onPhysicsStep()
{
    const auto* world = engine().subsystem<PhysicsWorld>();
    if (!world) {
        if (!reportedNoPhysics_) {
            reportFault("the engine has no physics to walk on");
            reportedNoPhysics_ = true;
        }
        return;
    }
    const float dt = time().deltaTime;
    if (!(dt > 0.0f)) {
        return;
    }
    const float half = height * 0.5f;
    const Vec3 start = transform().position();
    Vec3 center = start;
    center += slideAlongWalls(*world, center, wantedHorizontalVelocity() * dt);
    center = pushOutOfWalls(*world, center);

    const bool wasGrounded = grounded_;
    if (jumpWanted_ && grounded_ && inputEnabled_) {
        verticalSpeed_ = jumpSpeed;
        jumping_ = true;
        grounded_ = false;
    }
    jumpWanted_ = false;
    if (!grounded_) {
        verticalSpeed_ -= gravity * dt;
    }
    float dy = verticalSpeed_ * dt;
    if (dy > 0.0f) {
        if (const auto ceiling = cast(*world, center, kUp, half + dy)) {
            dy = std::max(0.0f, ceiling->distance - half - kSkin);
            verticalSpeed_ = 0.0f;
        }
    }

    const float feet = center.y - half;
    const auto ground = groundBelow(*world, center, half + stepHeight + std::max(0.0f, -dy));
    // Standing: falling onto the ground, or walking on it down a slope or a step.
    const bool stands = verticalSpeed_ <= 0.0f && ground &&
                        (*ground >= feet + dy || (wasGrounded && *ground >= feet - stepHeight));
    if (stands) {
        center.y = *ground + half;
        verticalSpeed_ = 0.0f;
        grounded_ = true;
        jumping_ = false;
        if (!wasGrounded) {
            land(*ground);
        }
    } else {
        if (wasGrounded) {
            fallTop_ = feet;
        }
        center.y += dy;
        grounded_ = false;
        fallTop_ = std::max(fallTop_, center.y - half);
    }
    transform().setPosition(center);
    velocity_ = (center - start) / dt;
}

Vec3 BodyWalker::wantedHorizontalVelocity()
{
    if (!inputEnabled_) {
        sprinting_ = false;
        return Vec3(0.0f);
    }
    Vec2 stick(inputX(), inputY());
    if (glm::length(stick) > 1.0f) {
        stick = glm::normalize(stick);
    }
    // Sprinting is running forwards.
    sprinting_ = input_.sprint && stick.y > 0.0f;
    Vec3 forward = flat(heading_ ? *heading_ : transform().forward());
    forward = glm::length(forward) > 1e-4f && std::isfinite(forward.x) && std::isfinite(forward.z)
                  ? glm::normalize(forward)
                  : kForward;
    const Vec3 right = glm::cross(kUp, forward);
    return (right * stick.x + forward * stick.y) * (sprinting_ ? sprintSpeed : walkSpeed);
}

// Rays at the knees (just above a step), the middle and the head: the body
// stops short of what they meet, measured square to the surface, and slides
// along it with what is left of the move.
Vec3 BodyWalker::slideAlongWalls(const PhysicsWorld& world, const Vec3& center, Vec3 move) const
{
    Vec3 moved(0.0f);
    for (int slide = 0; slide < kSlides; ++slide) {
        const float length = glm::length(move);
        if (length < 1e-6f) {
            break;
        }
        const Vec3 dir = move / length;
        float free = length;
        Vec3 normal(0.0f);
        for (float level : wallLevels()) {
            const auto hit = cast(world, center + moved + Vec3(0.0f, level, 0.0f), dir, 2.0f * radius + length);
            const Vec3 n = hit ? flat(hit->normal) : Vec3(0.0f);
            const float facing = glm::length(n) > 1e-4f ? -glm::dot(dir, glm::normalize(n)) : 0.0f;
            if (facing <= 1e-3f) {
                continue; // behind the ray's start, or parallel to it
            }
            const float gap = hit->distance * facing;
            const float allowed = std::max(0.0f, (gap - radius - kSkin) / facing);
            if (allowed < free) {
                free = allowed;
                normal = glm::normalize(n);
            }
        }
        moved += dir * free;
        if (free >= length) {
            break;
        }
        const Vec3 rest = move - dir * free;
        move = rest - normal * glm::dot(rest, normal);
    }
    return moved;
}

// Ends any overlap with the walls round about, which the rays along the move
// cannot see when the body brushes past a wall at a shallow angle.
Vec3 BodyWalker::pushOutOfWalls(const PhysicsWorld& world, Vec3 center) const
{
    constexpr int kDirections = 8;
    for (float level : wallLevels()) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / kDirections;
            const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
            const auto hit = cast(world, center + Vec3(0.0f, level, 0.0f), dir, radius + kSkin);
            const Vec3 n = hit ? flat(hit->normal) : Vec3(0.0f);
            if (glm::length(n) < 1e-4f) {
                continue;
            }
            const Vec3 away = glm::normalize(n);
            const float gap = hit->distance * std::max(0.0f, -glm::dot(dir, away));
            if (gap < radius) {
                center += away * (radius - gap);
            }
        }
    }
    return center;
}

std::array<float, 3> BodyWalker::wallLevels() const
{
    const float half = height * 0.5f;
    return {-half + stepHeight + kSkin, 0.0f, std::max(0.0f, half - radius)};
}

// The highest ground under the middle and the rim of the capsule, no higher
// than a step above the feet.
std::optional<float> BodyWalker::groundBelow(const PhysicsWorld& world, const Vec3& center, float reach) const
{
    const float rim = radius * 0.7f;
    const std::array<Vec3, 5> offsets{Vec3(0, 0, 0), Vec3(rim, 0, 0), Vec3(-rim, 0, 0), Vec3(0, 0, rim),
                                      Vec3(0, 0, -rim)};
    const float highest = center.y - height * 0.5f + stepHeight;
    std::optional<float> ground;
    for (const Vec3& offset : offsets) {
        const auto hit = cast(world, center + offset, -kUp, reach);
        if (hit && hit->point.y <= highest + kSkin && (!ground || hit->point.y > *ground)) {
            ground = hit->point.y;
        }
    }
    return ground;
}

std::optional<RaycastHit> BodyWalker::cast(const PhysicsWorld& world, Vec3 origin, const Vec3& direction,
                                           float length) const
{
    float travelled = 0.0f;
    for (int pass = 0; pass < kSelfPasses && length > 0.0f; ++pass) {
        auto hit = world.raycast(origin, direction, length);
        if (!hit || !isOwnCollider(*hit->collider)) {
            if (hit) {
                hit->distance += travelled;
            }
            return hit;
        }
        const float step = hit->distance + kSkin;
        origin += direction * step;
        length -= step;
        travelled += step;
    }
    return std::nullopt;
}

bool BodyWalker::isOwnCollider(const Collider& c) const
{
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (o == &gameObject()) {
            return true;
        }
    }
    return false;
}

void BodyWalker::land(float groundY)
{
    fallingDistance_ = std::max(0.0f, fallTop_ - groundY);
    landingTime_ = time().time;
    if (fallDamageThreshold > 0.0f && fallingDistance_ > fallDamageThreshold) {
        gameObject().sendMessage("ApplyDamage", (fallingDistance_ - fallDamageThreshold) * fallDamageMultiplier);
    }
}

namespace {
const Registration<BodyWalker> registration("BodyWalker", [](TypeBuilder<BodyWalker>& t) {
    t.field("walkSpeed", &BodyWalker::walkSpeed)
        .field("sprintSpeed", &BodyWalker::sprintSpeed)
        .field("jumpSpeed", &BodyWalker::jumpSpeed)
        .field("gravity", &BodyWalker::gravity)
        .field("radius", &BodyWalker::radius)
        .field("height", &BodyWalker::height)
        .field("stepHeight", &BodyWalker::stepHeight)
        .field("fallDamageThreshold", &BodyWalker::fallDamageThreshold)
        .field("fallDamageMultiplier", &BodyWalker::fallDamageMultiplier);
});
} // namespace

} // namespace eng
