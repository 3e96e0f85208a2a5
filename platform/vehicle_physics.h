#pragma once

// The vehicle-physics kit: a four-wheeled car on raycast wheels with
// suspension, engine, steering, brakes and a handbrake, driven by four demands.
#include "platform/vehicle_physics/VehicleController.h"
