/*
 * Sets up a small arena scene for tests: a main camera, an arena object with pivots parented to it
 * and, on request, a runner with its physics parts connected. The member initialisers create the
 * camera and the arena in declaration order, and the constructor body then fills the arena's pivot
 * references. A test calls AddRunner afterwards with the camera manager its runner is to use.
 */
#pragma once
// An arena with its pivots and a camera, for the road kit's camera and arena tests.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/movement/ICameraManager.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/movement/roadkit/SimpleArenaManager.h"
#include "game/support/GameplayWorld.h"
#include "support/VectorExpect.h"

namespace roadkit_test {

using namespace VelkGames::Runner;
using engine::Vector3;

// Runners are added by the tests.
struct ArenaWorld : GameplayWorld {
  engine::Camera& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  engine::GameObject& arenaObject = world.CreateGameObject("Arena");
  SimpleArenaManager& arena = arenaObject.AddComponent<SimpleArenaManager>();

  ArenaWorld() {
    RegisterRoadKitComponents();
    arena.startPivot = &Pivot("Start", {0, 0, 0});
    arena.endPivot = &Pivot("End", {0, 0, 50});
    arena.cameraStartPivot = &Pivot("CameraStart", {0, 5, -8});
    arena.cameraEndPivot = &Pivot("CameraEnd", {0, 10, 60});
    // Half a turn about y, so the end camera faces the opposite way from the start camera, whose
    // pivot keeps the rotation it was created with.
    arena.cameraEndPivot->SetRotation(engine::AngleAxis(180.0f, {0, 1, 0}));
    arena.road = &Pivot("Road", {0, 0, 0});
    arena.road->SetLocalScale({4, 1, 100});
  }

  engine::Transform& Pivot(const char* name, const Vector3& position) {
    engine::Transform& pivot = world.CreateGameObject(name, &arenaObject.GetTransform()).GetTransform();
    pivot.SetPosition(position);
    return pivot;
  }

  template <class Runner>
  Runner& AddRunner(ICameraManager<PlayerManager>& cameraManager) {
    engine::GameObject& object = world.CreateGameObject("Runner");
    object.AddComponent<engine::CapsuleCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    auto& runner = object.AddComponent<Runner>();
    runner.body = &body;
    runner.capsule = object.GetComponent<engine::CapsuleCollider>();
    runner.cameraManager = &cameraManager;
    return runner;
  }
};

}  // namespace roadkit_test
