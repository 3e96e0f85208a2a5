#pragma once

// The first-person kit's mechanics that the game calls but does not define.
#include "platform/fps_kit/BodyWalker.h"
#include "platform/fps_kit/EnemySteering.h"
#include "platform/fps_kit/IronSights.h"
#include "platform/fps_kit/Ragdoll.h"
#include "platform/fps_kit/RagdollRig.h"
#include "platform/fps_kit/SingleShot.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "platform/fps_kit/WalkerInput.h"
#include "platform/fps_kit/WeaponSpray.h"
