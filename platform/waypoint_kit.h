#pragma once

// The waypoint-movement kit: path followers that walk a character along
// waypoints, on the navigation mesh or straight over the ground.
#include "platform/waypoint_kit/PathFollower.h"
