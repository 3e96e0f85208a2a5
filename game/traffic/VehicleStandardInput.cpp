/*
 * Feeds a vehicle controller from driver inputs. The frame step only notes a press of the reset
 * key; the physics step reads the steering, has pedalsAt turn the forward and reverse demands into
 * throttle and brake, hands them over, and then carries out a noted reset. Nothing happens until a
 * target is set or found on the same object.
 */
#include "game/traffic/VehicleStandardInput.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputUse.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {
// Speeds and demands below this count as none, so a resting car does not flicker between gears.
constexpr float kDeadBand = 0.1f;
} // namespace

void VehicleStandardInput::onEnabled()
{
    if (!target) {
        target = getComponent<eng::VehicleController>();
    }
}

void VehicleStandardInput::onFrame()
{
    if (target && engine().input().keyDown(resetVehicleKey)) {
        // Held until a physics step clears it, so a press is kept however frames and steps fall.
        m_doReset = true;
    }
}

VehicleStandardInput::Pedals VehicleStandardInput::pedalsAt(float forwardSpeed, bool controlHeld) const
{
    if (!continuousForwardAndReverse) {
        // Two separate pedals: control turns the reverse demand into backward throttle and leaves
        // the brake off.
        return controlHeld ? Pedals{-reverseInput, 0.0f} : Pedals{forwardInput, reverseInput};
    }
    if (forwardSpeed > kDeadBand) {
        return {forwardInput, reverseInput};
    }
    // At a speed of 5 a reverse demand of 1 brakes; once the speed is 0.1 or less it becomes
    // throttle -1. Here it also wins over a forward demand.
    if (reverseInput > kDeadBand) {
        return {-reverseInput, 0.0f};
    }
    if (forwardInput <= kDeadBand) {
        // No demand: neither pedal is pressed, even while rolling backwards.
        return {0.0f, 0.0f};
    }
    if (forwardSpeed < -kDeadBand) {
        return {0.0f, forwardInput}; // still rolling backwards: brake first
    }
    return {forwardInput, 0.0f};
}

void VehicleStandardInput::onPhysicsStep()
{
    if (!target) {
        return;
    }
    const eng::Input& in = engine().input();
    if (!engine().runningOnPhone()) {
        steerInput = std::clamp(in.axis(steerAxis), -1.0f, 1.0f);
    }
    const bool control = in.key("left ctrl") || in.key("right ctrl");
    const Pedals p = pedalsAt(target->forwardSpeed(), control);
    target->setInput(steerInput, p.throttle, p.brake, handbrakeInput);
    if (m_doReset) {
        target->reset();
        m_doReset = false;
    }
}

namespace {
const eng::Registration<VehicleStandardInput> registration(
    "VehicleStandardInput", [](eng::TypeBuilder<VehicleStandardInput>& t) {
        t.field("target", &VehicleStandardInput::target)
            .field("continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse)
            .inputField("steerAxis", &VehicleStandardInput::steerAxis, eng::InputKind::Axis)
            .field("resetVehicleKey", &VehicleStandardInput::resetVehicleKey)
            .field("m_doReset", &VehicleStandardInput::m_doReset)
            .field("steerInput", &VehicleStandardInput::steerInput)
            .field("forwardInput", &VehicleStandardInput::forwardInput)
            .field("reverseInput", &VehicleStandardInput::reverseInput)
            .field("handbrakeInput", &VehicleStandardInput::handbrakeInput);
    });
} // namespace

} // namespace sniper
