/*
 * Steps a full set of engine systems without a window, so gameplay can be driven and observed from
 * code. The constructor registers the component types, then adds input, screen, physics, animation
 * and a recording device to one world. The world owns those systems. The raw members only point
 * into them and are valid no longer than the world is.
 */
#pragma once
#include <cmath>
#include <memory>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "game/level/GameplayComponents.h"

// A headless world with the systems a level needs, stepped at 60 frames a second.
struct GameplayWorld {
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::World world{7};
  engine::ScriptedPointer* pointer = nullptr;
  engine::RecordingDevice* device = nullptr;
  engine::PhysicsWorld* physics = nullptr;

  GameplayWorld() {
    // A function-local static runs its initialiser once per process, so further worlds skip the
    // registration.
    static const bool registered = [] {
      engine::RegisterPhysicsComponents();
      engine::RegisterAnimationComponents();
      engine::RegisterRenderComponents();
      RegisterGameplayComponents();
      return true;
    }();
    (void)registered;
    // The raw pointer has to be taken before the move, because the unique_ptr is empty afterwards.
    auto source = std::make_unique<engine::ScriptedPointer>();
    pointer = source.get();
    world.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
    physics = &engine::PhysicsWorld::Of(world);
    physics->SetGravity(engine::Vector3(0.0f));
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    auto recording = std::make_unique<engine::RecordingDevice>();
    device = recording.get();
    world.AddSystem(std::make_unique<engine::Device>(std::move(recording)));
  }

  // Rounds to the nearest whole frame, so a quotient just under an integer does not lose one: 0.5
  // s gives 30 frames and 0.01 s (0.6 of a frame) gives 1.
  void Seconds(float seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
  double Now() const { return world.GetTime().time; }
};
