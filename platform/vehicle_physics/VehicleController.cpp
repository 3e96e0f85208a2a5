/*
 * Drives a car body through Bullet's raycast vehicle, turning stored demands for steering,
 * throttle and brakes into wheel forces on each physics step. A step first makes sure the vehicle
 * is built on the current chassis, then applies the demands, updates the wheels, holds a braked
 * car still, adds drag and notes an upright pose for a later reset. After the frame the visible
 * wheels are moved to the simulated ones. Disabling drops the Bullet side and the next step that
 * can builds it again, which is when the suspension and grip fields are read.
 */
#include "platform/vehicle_physics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/BulletBodyAccess.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehicle_physics/detail/BulletVectors.h"
#include "platform/vehicle_physics/detail/WheelRays.h"

namespace eng {

using vehicle::toBt;
using vehicle::toQuat;
using vehicle::toVec;

namespace {

// The first two entries of wheelPositions steer and the rest are driven, so the order of that list
// matters.
constexpr std::size_t kSteeredWheels = 2;
// Backwards the engine gives a little over half its pull, as a reverse gear does.
constexpr float kReversePull = 0.6f;
// A car counts as upright when its up axis is this close to the world's.
constexpr float kUprightCosine = 0.95f;
// How often the pose a reset goes back to is taken, in seconds of game time.
constexpr float kUprightInterval = 1.0f;
// A reset lifts the car this far above where it stood, so its wheels settle onto the road.
constexpr float kResetLift = 0.3f;
// In metres per second: a coasting car faster than this is kept awake.
constexpr float kMovingSpeed = 0.01f;
// Below this speed, in metres per second, the brakes hold the car still.
constexpr float kHoldSpeed = 0.8f;

// Heading in degrees, measured from z towards x: a forward of (1, 0, 0) gives 90. Pitch and roll
// are dropped, which is what lets a reset stand the car level.
float yawOf(const Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

} // namespace

// The chassis belongs to the Rigidbody and is only borrowed here. The vehicle keeps a pointer to
// the rays, so it is declared after them and destroyed before them.
struct VehicleController::Impl {
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRays> rays;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can delete Impl only where the type is complete.
VehicleController::~VehicleController() = default;

// The demands stay in force until the next call, as the physics step reads the stored values.
// Out-of-range input is clamped: a steer of 1.7 becomes 1.
void VehicleController::setInput(float steer, float throttle, float brake, float handbrake)
{
    // A NaN from a broken axis would poison the body for good: it reads as no demand.
    auto clean = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; };
    steer_ = clean(steer, -1.0f, 1.0f);
    throttle_ = clean(throttle, -1.0f, 1.0f);
    brake_ = clean(brake, 0.0f, 1.0f);
    handbrake_ = clean(handbrake, 0.0f, 1.0f);
}

// Signed along the car's nose, so it is negative when rolling backwards; the reverse speed limit
// depends on that sign.
float VehicleController::forwardSpeed() const
{
    if (!rigidbody_) {
        return 0.0f;
    }
    return glm::dot(rigidbody_->velocity(), transform().forward());
}

// Counts the contacts found by the wheels' latest rays; it is 0 while no vehicle is built.
int VehicleController::wheelsOnGround() const
{
    if (!impl_->vehicle) {
        return 0;
    }
    int touching = 0;
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) {
        touching += impl_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    }
    return touching;
}

void VehicleController::reset()
{
    Pose pose = uprightPose_;
    // With no upright pose noted yet, the car is righted where it is, keeping its heading.
    if (!hasUprightPose_) {
        pose = {transform().position(), yawOf(transform().forward())};
    }
    transform().setPosition(pose.position + Vec3(0.0f, kResetLift, 0.0f));
    transform().setRotation(quatFromEuler(Vec3(0.0f, pose.yaw, 0.0f)));
    // Without this the car would carry its old motion into the new pose.
    if (rigidbody_) {
        rigidbody_->setVelocity(Vec3(0.0f));
        rigidbody_->setAngularVelocity(Vec3(0.0f));
        rigidbody_->wakeUp();
    }
    // Puts the springs back to rest length, so compression from the old place does not act at the
    // new one.
    if (impl_->vehicle) {
        impl_->vehicle->resetSuspension();
    }
    // The wheels start straight, but the stored demands are kept and act again on the next step.
    steerAngleNow_ = 0.0f;
}

void VehicleController::onStarted()
{
    rigidbody_ = getComponent<Rigidbody>();
    if (!rigidbody_) {
        reportFault("VehicleController needs a Rigidbody on the same object; the car does not drive");
    }
    // At least three positions are needed, two steered and one driven; attach() refuses to build
    // with fewer.
    if (wheelPositions.size() <= kSteeredWheels) {
        reportFault(fmt::format("VehicleController needs steered and driven wheels, found {} wheel positions",
                                wheelPositions.size()));
    }
    // This mismatch does not stop the car from driving, as placeWheelObjects() goes by the shorter
    // list.
    if (!wheelObjects.empty() && wheelObjects.size() != wheelPositions.size()) {
        reportFault(fmt::format("VehicleController has {} wheel objects for {} wheels; the extra ones stay still",
                                wheelObjects.size(), wheelPositions.size()));
    }
}

// The vehicle goes first because it points at the rays. The noted upright pose survives, so a
// reset can still use it.
void VehicleController::onDisabled()
{
    impl_->vehicle.reset();
    impl_->rays.reset();
    impl_->chassis = nullptr;
}

// The raycast vehicle holds its chassis: it is built afresh whenever the
// engine hands the body to a world anew.
bool VehicleController::attach()
{
    if (!rigidbody_ || wheelPositions.size() <= kSteeredWheels) {
        return false;
    }
    btRigidBody* chassis = BulletBodyAccess::bodyOf(*rigidbody_);
    const auto* world = engine().subsystem<PhysicsWorld>();
    if (!chassis || !world) {
        return false;
    }
    // The usual case: the same body is still in use, so the vehicle and its suspension state carry
    // on.
    if (chassis == impl_->chassis && impl_->vehicle) {
        return true;
    }
    Impl& v = *impl_;
    v.chassis = chassis;
    // The car's own layer is masked out so the wheel rays do not hit its own colliders. Other
    // objects on that layer cannot carry the wheels either.
    v.rays = std::make_unique<WheelRays>(*world, kDefaultRaycastLayers & ~layerBit(gameObject().layer()));
    v.tuning.m_suspensionStiffness = suspensionStiffness;
    v.tuning.m_suspensionCompression = suspensionCompression;
    v.tuning.m_suspensionDamping = suspensionRelaxation;
    v.tuning.m_frictionSlip = frictionSlip;
    // Enough to carry the whole car on one wheel over a kerb, with room for a landing.
    v.tuning.m_maxSuspensionForce = 4.0f * -PhysicsWorld::kGravity / chassis->getInvMass();
    v.vehicle = std::make_unique<btRaycastVehicle>(v.tuning, chassis, v.rays.get());
    // Our axes: x right, y up, z forward.
    v.vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < wheelPositions.size(); ++i) {
        // Each ray points straight down from its position in chassis space. addWheel copies the
        // tuning into the wheel, so the tuning must be filled in before this loop.
        btWheelInfo& wheel = v.vehicle->addWheel(toBt(wheelPositions[i]), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                 suspensionRestLength, wheelRadius, v.tuning, i < kSteeredWheels);
        // Bullet scales the height at which sideways grip acts by this; at 0 it acts level with
        // the centre of mass and cornering does not roll the car.
        wheel.m_rollInfluence = rollInfluence;
    }
    v.vehicle->resetSuspension();
    return true;
}

void VehicleController::onPhysicsStep()
{
    if (!attach()) {
        return;
    }
    const float dt = time().deltaTime;
    // updateVehicle uses the forces, brakes and steering set here, so they must come first. The
    // hold comes after it, as it reads the fresh wheel contacts and overrides the resulting
    // velocity.
    applyDemands(dt);
    impl_->vehicle->updateVehicle(dt);
    holdWhenStopped();
    applyDrag();
    rememberUprightPose();
}

void VehicleController::applyDemands(float dt)
{
    btRaycastVehicle& car = *impl_->vehicle;
    const float speed = forwardSpeed();
    // The steering lock narrows with speed: with 30 degrees at rest and 10 at top speed, half of
    // top speed allows 20. The floor of 0.1 keeps the division away from zero.
    const float lock = lerp(steerAngle, steerAngleAtTopSpeed, clamp01(std::abs(speed) / std::max(topSpeed, 0.1f)));
    steerAngleNow_ = moveTowards(steerAngleNow_, steer_ * lock, steerRate * dt);
    float pull = 0.0f;
    // The pull cuts out at the speed limit of the direction asked for. Reverse throttle while
    // still rolling forwards pulls against the motion and slows the car; a full one with a force
    // of 5000 gives -3000.
    if (throttle_ > 0.0f && speed < topSpeed) {
        pull = throttle_ * engineForce;
    } else if (throttle_ < 0.0f && speed > -reverseSpeed) {
        pull = throttle_ * engineForce * kReversePull;
    }
    const bool coasting = throttle_ == 0.0f && brake_ == 0.0f && handbrake_ == 0.0f;
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const bool steered = static_cast<std::size_t>(i) < kSteeredWheels;
        car.setSteeringValue(steered ? glm::radians(steerAngleNow_) : 0.0f, i);
        // The pull goes to each driven wheel in full, so adding driven wheels adds total force.
        car.applyEngineForce(steered ? 0.0f : pull, i);
        // The foot brake acts on all wheels, the handbrake on the unsteered ones alone.
        float brake = brake_ * brakeForce + (steered ? 0.0f : handbrake_ * handbrakeForce);
        if (coasting) {
            brake = rollingResistance;
        }
        car.setBrake(brake, i);
    }
    // Bullet does not move a sleeping body, so a demand or remaining motion wakes it. A coasting
    // car that has stopped is left free to sleep.
    if (!coasting || std::abs(speed) > kMovingSpeed) {
        impl_->chassis->activate(true);
    }
}

// The raycast wheels' friction never quite settles at a standstill: a braked
// car rocks and creeps back and forth by a few tenths of a metre per second.
// Once it is nearly stopped with nothing pulling, the brakes hold it still.
void VehicleController::holdWhenStopped()
{
    const bool braked = brake_ > 0.0f || handbrake_ > 0.0f;
    if (!braked || throttle_ != 0.0f || wheelsOnGround() != impl_->vehicle->getNumWheels()) {
        return;
    }
    const Vec3 v = rigidbody_->velocity();
    // Vertical speed is left out of the test and kept below, as are pitch and roll spin, so the
    // suspension can still settle.
    if (glm::length(Vec3(v.x, 0.0f, v.z)) < kHoldSpeed) {
        rigidbody_->setVelocity(Vec3(0.0f, v.y, 0.0f));
        const Vec3 spin = rigidbody_->angularVelocity();
        rigidbody_->setAngularVelocity(Vec3(spin.x, 0.0f, spin.z));
    }
}

// Drag grows with the square of speed. The factor of mass makes the slowing the same for light and
// heavy cars: an airDrag of 0.001 at 20 metres per second takes off 0.4 metres per second squared.
void VehicleController::applyDrag()
{
    const Vec3 v = rigidbody_->velocity();
    const float mass = 1.0f / impl_->chassis->getInvMass();
    rigidbody_->addForce(-v * glm::length(v) * airDrag * mass);
}

void VehicleController::rememberUprightPose()
{
    uprightClock_ += time().deltaTime;
    // The first pose is taken as soon as one qualifies, without waiting for the interval.
    if (uprightClock_ < kUprightInterval && hasUprightPose_) {
        return;
    }
    // A cosine of 0.95 allows a tilt of about 18 degrees. The clock restarts only when a pose is
    // taken, so once the interval is over each step tries again until the car stands on all
    // wheels.
    if (wheelsOnGround() == impl_->vehicle->getNumWheels() && transform().up().y >= kUprightCosine) {
        uprightPose_ = {transform().position(), yawOf(transform().forward())};
        hasUprightPose_ = true;
        uprightClock_ = 0.0f;
    }
}

void VehicleController::onAfterFrame() { placeWheelObjects(); }

void VehicleController::placeWheelObjects()
{
    if (!impl_->vehicle) {
        return;
    }
    btRaycastVehicle& car = *impl_->vehicle;
    const std::size_t count = std::min(wheelObjects.size(), static_cast<std::size_t>(car.getNumWheels()));
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* wheel = wheelObjects[i].get();
        if (!wheel) {
            continue;
        }
        // False asks for the chassis pose of the simulation rather than the interpolated one of
        // its motion state.
        car.updateWheelTransform(static_cast<int>(i), false);
        const btTransform& pose = car.getWheelInfo(static_cast<int>(i)).m_worldTransform;
        wheel->transform().setPosition(toVec(pose.getOrigin()));
        wheel->transform().setRotation(toQuat(pose.getRotation()));
    }
}

namespace {

// The negated test also rejects NaN, which v <= 0 would let through.
void checkPositive(float v)
{
    if (!(v > 0.0f)) {
        throw FieldError(fmt::format("must be above 0, found {}", v));
    }
}

void checkNotNegative(float v)
{
    if (!(v >= 0.0f)) {
        throw FieldError(fmt::format("must not be below 0, found {}", v));
    }
}

const Registration<VehicleController> registration("VehicleController", [](TypeBuilder<VehicleController>& t) {
    // The two lists have no check of their own here; onStarted() compares their lengths once both
    // are loaded.
    t.field("wheelPositions", &VehicleController::wheelPositions)
        .field("wheelObjects", &VehicleController::wheelObjects)
        .field("wheelRadius", &VehicleController::wheelRadius, checkPositive)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength, checkPositive)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness, checkPositive)
        .field("suspensionCompression", &VehicleController::suspensionCompression, checkNotNegative)
        .field("suspensionRelaxation", &VehicleController::suspensionRelaxation, checkNotNegative)
        .field("frictionSlip", &VehicleController::frictionSlip, checkPositive)
        .field("rollInfluence", &VehicleController::rollInfluence, checkNotNegative)
        .field("engineForce", &VehicleController::engineForce, checkNotNegative)
        .field("brakeForce", &VehicleController::brakeForce, checkNotNegative)
        .field("handbrakeForce", &VehicleController::handbrakeForce, checkNotNegative)
        .field("steerAngle", &VehicleController::steerAngle, checkNotNegative)
        .field("steerAngleAtTopSpeed", &VehicleController::steerAngleAtTopSpeed, checkNotNegative)
        .field("steerRate", &VehicleController::steerRate, checkPositive)
        .field("topSpeed", &VehicleController::topSpeed, checkPositive)
        .field("reverseSpeed", &VehicleController::reverseSpeed, checkNotNegative)
        .field("airDrag", &VehicleController::airDrag, checkNotNegative)
        .field("rollingResistance", &VehicleController::rollingResistance, checkNotNegative);
    t.method("ResetVehicle", &VehicleController::reset);
});

} // namespace

} // namespace eng
