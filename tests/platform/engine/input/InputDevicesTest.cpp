#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/input/InputDevices.h"

namespace {

using eng::InputDevices;
using eng::PadButton;

// Every button is looked up on every pad after each change, so pads beyond
// the most ever plugged in at once (a recording may name any id) are not
// taken in: thousands of them in one frame would cost the square of their number.
TEST(InputDevicesTest, PadsBeyondTheMostPluggedInAtOnceAreIgnoredUntilOneGoes)
{
    eng::Input input;
    InputDevices devices;
    const int pads = static_cast<int>(InputDevices::kMaxPads);
    for (int id = 0; id < pads; ++id) {
        devices.setPadButton(1000 + id, PadButton::A, false);
    }
    devices.setPadButton(5, PadButton::X, true); // one pad too many
    devices.publish(input, 1.0f / 60.0f);
    EXPECT_FALSE(input.button("Reload"));

    devices.removePad(1000);
    devices.setPadButton(5, PadButton::X, true);
    devices.publish(input, 1.0f / 60.0f);
    EXPECT_TRUE(input.button("Reload")) << "a pad that went made room for another";
}

} // namespace
