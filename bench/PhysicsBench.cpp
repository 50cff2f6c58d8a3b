// Milliseconds per physics step for capsules on a floor, one in ten of them a trigger without
// body: once through the engine's physics world, once with the same bodies in Bullet alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
// At 0.02 s a step this is 1.2 simulated seconds, run before timing so that the capsules' fall to
// the floor is not measured.
constexpr int kSettleSteps = 60;
// Wider than a capsule's diameter of 1.0, so neighbouring bodies start 0.3 apart.
constexpr float kSpacing = 1.3f;
constexpr float kRadius = 0.5f;
// The full height with both round ends.
constexpr float kHeight = 2.0f;

// Grid cell of capsule i; every tenth is a trigger, shifted half a cell to overlap a neighbour.
struct Placement {
  float x, y, z;
  bool trigger;
};

Placement Place(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const bool trigger = i % 10 == 9;
  const float x = static_cast<float>(i % side) * kSpacing + (trigger ? 0.5f : 0.0f);
  const float z = static_cast<float>(i / side) * kSpacing;
  return {x, trigger ? 1.0f : 1.3f, z, trigger};
}

void LayerStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  physics.SetAutoSimulation(false);
  engine::GameObject& floor = world.CreateGameObject("floor");
  // The box is 1 thick, so its top lies at y = 0, the height Place counts from.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({500, 1, 500});
  for (int i = 0; i < count; ++i) {
    const Placement p = Place(i, count);
    engine::GameObject& object = world.CreateGameObject("capsule");
    object.GetTransform().SetPosition({p.x, p.y, p.z});
    // Without a rigid body a trigger stays where it was placed; the frozen rotation keeps the
    // others upright.
    if (!p.trigger) object.AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetTrigger(p.trigger);
  }
  for (int i = 0; i < kSettleSteps; ++i) physics.Simulate(kStep);
  for (auto _ : state) physics.Simulate(kStep);
  state.counters["bodies"] = static_cast<double>(physics.GetBodyCount());
}

// The same scene built directly on Bullet, as a program without the engine would.
void BulletStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // The world keeps pointers to these four, so they are declared before it and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
  dynamics.setGravity(btVector3(0, -9.81f, 0));

  // Bullet takes half extents: this is the 500 x 1 x 500 floor of LayerStep.
  btBoxShape floorShape(btVector3(250, 0.5f, 250));
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  // The mask leaves out the static group, so the floor and the triggers, all in that group, form
  // no pairs with each other.
  dynamics.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

  // These own what Bullet holds by raw pointer. The objects come last and so are destroyed first,
  // before the shapes and motion states they point at.
  std::vector<std::unique_ptr<btCapsuleShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < count; ++i) {
    const Placement p = Place(i, count);
    // Bullet's capsule height is the distance between the centres of the round ends: 2.0 - 2 * 0.5
    // = 1.0.
    shapes.push_back(std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius));
    const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    if (p.trigger) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shapes.back().get());
      object->setWorldTransform(pose);
      // Overlaps are still detected, but nothing is pushed away.
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      dynamics.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      objects.push_back(std::move(object));
      continue;
    }
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(pose));
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1.0f, motions.back().get(), shapes.back().get(), inertia));
    body->setAngularFactor(btVector3(0, 0, 0));
    // Bullet multiplies the angular velocity by (1 - damping)^step in each step. This value, about
    // 0.049, makes that factor 1 / (1 + 0.05 * 0.02), or about 0.999.
    body->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep));
    body->setActivationState(DISABLE_DEACTIVATION);  // as the engine keeps its bodies awake
    dynamics.addRigidBody(body.get());
    objects.push_back(std::move(body));
  }
  // With 0 substeps Bullet makes one step of exactly kStep per call, instead of dividing the time
  // into fixed steps of its own.
  for (int i = 0; i < kSettleSteps; ++i) dynamics.stepSimulation(kStep, 0);
  for (auto _ : state) dynamics.stepSimulation(kStep, 0);
  // Only bodies have a motion state, so triggers are not counted: 500 capsules give 450.
  state.counters["bodies"] = static_cast<double>(motions.size());
  for (auto& object : objects) {
    // The world outlives the vectors, so every object must leave it before they free it. The
    // upcast gives null for a trigger, which is a plain collision object.
    if (auto* body = btRigidBody::upcast(object.get())) {
      dynamics.removeRigidBody(body);
    } else {
      dynamics.removeCollisionObject(object.get());
    }
  }
  dynamics.removeCollisionObject(&floor);
}

}  // namespace

BENCHMARK(LayerStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
