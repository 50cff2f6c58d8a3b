#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Writes "<object> enter|exit <other object>" for every trigger callback it receives.
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { log->push_back(GetName() + " enter " + other.GetName()); }
  void OnTriggerExit(Collider& other) override { log->push_back(GetName() + " exit " + other.GetName()); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the world, which tells exits as it goes
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);

  // A 40 x 1 x 40 box whose top face is at y = 0.
  BoxCollider& MakeFloor() {
    GameObject& floor = world.CreateGameObject("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    auto& box = floor.AddComponent<BoxCollider>();
    box.SetSize({40, 1, 40});
    return box;
  }

  Rigidbody& MakeCapsule(const std::string& name, const Vector3& position, bool freezeRotation = true) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetFreezeRotation(freezeRotation);
    object.AddComponent<CapsuleCollider>();
    return body;
  }

  // A collider of the given kind with a trigger log on its object.
  template <class C>
  C& MakeLogged(const std::string& name, const Vector3& position, bool trigger, bool withBody) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    if (withBody) object.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = object.template AddComponent<C>();
    collider.SetTrigger(trigger);
    object.AddComponent<TriggerLog>().log = &log;
    return collider;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) physics.Simulate(0.02f);
  }
};

}  // namespace engine::testing
