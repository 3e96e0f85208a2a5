#pragma once

// What the game reaches of the engine: scene objects and components, time,
// timed routines, messages, reflection, scenes and templates, input, the
// immediate-mode interface, stored settings, random numbers, the log, sound,
// physics (colliders, rigid bodies, ray casts and overlaps), and the
// components that put things on screen: cameras, lights, meshes, sky and fog.
//
// For tests and benchmarks, which reach all of it. The game and the app
// include the headers they use instead, so a change to one part of the engine
// rebuilds only the game files that use it.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneError.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/scene/TemplateLibrary.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/Synthesiser.h"
#include "platform/engine/effects/Decals.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/effects/Particles.h"
#include "platform/engine/ui.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/ConeTwistJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
