/*
 * Builds heroes, enemies, skins, player data and particle effects in code, with their components
 * already connected to each other. The Make functions with an asTemplate flag pass it on to each
 * child, giving either live objects or a template to clone. They return structs of plain pointers
 * into the world, which owns the objects, so a struct must not be used after its world is gone.
 * For a template, those pointers lead to the template's components and not to those of a clone.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/AnimationFromPhysics.h"
#include "game/characters/ChainManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/movement/BodyPlayerCameraManager.h"
#include "game/movement/BodyRunManager.h"
#include "game/movement/EnemyInputManager.h"
#include "game/movement/PlayerInputManager.h"

// Small characters made in code for unit tests: live objects, or templates to instantiate.
namespace builders {

// A null parent makes a root object. Parent and child should use the same asTemplate value, so a
// template does not end up with live children.
inline engine::GameObject& Make(engine::World& world, const std::string& name, engine::Transform* parent, bool asTemplate) {
  return asTemplate ? world.CreateTemplate(name, parent) : world.CreateGameObject(name, parent);
}

inline void Param(engine::AnimatorController& c, const char* name, engine::AnimatorParameterType type) {
  engine::AnimatorParameter p;
  p.name = name;
  p.type = type;
  c.parameters.push_back(p);
}

// Declares the hero's parameters by name and type with a single state and no transitions, so
// setting a parameter changes its value but never the state.
inline std::shared_ptr<engine::AnimatorController> HeroController() {
  using T = engine::AnimatorParameterType;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Hero";
  for (const char* b : {"idle", "run", "attack", "transform", "death"}) Param(*c, b, T::Bool);
  for (const char* t : {"trigger", "happyTrigger"}) Param(*c, t, T::Trigger);
  Param(*c, "happy", T::Int);
  engine::AnimatorState idle;
  idle.name = "Idle";
  c->states.push_back(idle);
  return c;
}

inline std::shared_ptr<engine::AnimatorController> EnemyController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Enemy";
  Param(*c, "state", engine::AnimatorParameterType::Int);
  engine::AnimatorState idle;
  idle.name = "Idle";
  c->states.push_back(idle);
  return c;
}

// A body that moves just in the XZ plane: no gravity, height locked and all rotation frozen, so
// contacts cannot tip or lift it.
inline engine::Rigidbody& FloatingBody(engine::GameObject& object) {
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  engine::Rigidbody::Constraints constraints;
  constraints.freezePositionY = true;
  constraints.freezeRotationX = constraints.freezeRotationY = constraints.freezeRotationZ = true;
  body.SetConstraints(constraints);
  return body;
}

// As a trigger it reports overlaps without pushing bodies apart. The height is fixed at 2, so a
// radius of 0.5 leaves a straight middle part of 1.
inline engine::CapsuleCollider& Trigger(engine::GameObject& object, float radius) {
  auto& capsule = object.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(radius);
  capsule.SetHeight(2.0f);
  capsule.SetTrigger(true);
  return capsule;
}

// Borrowed pointers to the parts tests use most; Dead and Blood are reached through the components
// that refer to them.
struct Hero {
  PlayerManager* player;
  VelkGames::Runner::BodyRunManager* runner;
  VelkGames::Runner::PlayerInputManager* input;
  engine::Rigidbody* body;
  engine::Animator* animator;
  engine::SkinnedMeshRenderer* skin;
  ChainManager* chain;
  engine::GameObject* weapon;
};

// The weapon is a trigger sphere beside the hero; tests move it to make contacts.
inline Hero MakeHero(engine::World& world, bool asTemplate, float speed = 4.0f) {
  Hero h{};
  engine::GameObject& root = Make(world, "Hero", nullptr, asTemplate);
  // Body and collider share the root, so contacts belong to the object that also holds
  // PlayerManager.
  h.body = &FloatingBody(root);
  Trigger(root, 0.5f);
  h.input = &root.AddComponent<VelkGames::Runner::PlayerInputManager>();
  h.runner = &root.AddComponent<VelkGames::Runner::BodyRunManager>();
  auto& camera = root.AddComponent<VelkGames::Runner::BodyPlayerCameraManager>();
  h.animator = &root.AddComponent<engine::Animator>();
  h.animator->SetController(HeroController());
  h.player = &root.AddComponent<PlayerManager>();
  engine::GameObject& skin = Make(world, "Body", &root.GetTransform(), asTemplate);
  h.skin = &skin.AddComponent<engine::SkinnedMeshRenderer>();
  h.skin->materials = {{"Skin", engine::Color{0.2f, 0.4f, 0.6f, 1.0f}}, {"Cloth", engine::Color::White()}};
  engine::GameObject& dead = Make(world, "Dead", &root.GetTransform(), asTemplate);
  // Starts inactive, so finding it active later means that something switched it on.
  dead.SetActive(false);
  h.weapon = &Make(world, "Weapon", &root.GetTransform(), asTemplate);
  // Fifty units away with a radius of 0.5, the blade does not overlap the hero's capsule until a
  // test moves it.
  h.weapon->GetTransform().SetLocalPosition({0, 0, 50});
  auto& blade = h.weapon->AddComponent<engine::SphereCollider>();
  blade.SetRadius(0.5f);
  blade.SetTrigger(true);
  h.chain = &h.weapon->AddComponent<ChainManager>();
  engine::GameObject& blood = Make(world, "Blood", &h.weapon->GetTransform(), asTemplate);
  blood.SetActive(false);
  h.chain->bloodPartivle = &blood.GetTransform();

  // The parts are linked after all of them exist, so code that runs inside AddComponent still sees
  // these fields unset.
  h.runner->inputManager = h.input;
  h.runner->body = h.body;
  h.runner->speed = speed;
  h.runner->cameraManager = &camera;
  h.player->runManager = h.runner;
  h.player->playerAnimator = h.animator;
  h.player->deadParticle = &dead.GetTransform();
  h.player->skins = {h.skin};
  return h;
}

// Pairs each value with ten times its index: values {5, 6} become {0, 5} and {10, 6}. An empty
// list gives a stat with no entries.
inline VelkGames::UI::HookPropData Stat(const char* name, std::vector<float> values) {
  VelkGames::UI::HookPropData stat;
  stat.name = name;
  for (size_t i = 0; i < values.size(); ++i) stat.propsDatas.push_back({10.0f * static_cast<float>(i), values[i]});
  return stat;
}

inline VelkGames::PlayerData MakePlayerData(float health, float damage, float speed) {
  VelkGames::PlayerData data;
  // Each stat gets two entries, the given value and one more, so health 3 yields 3 and then 4.
  data.hookData.SetupStartProps(
      {Stat("Health", {health, health + 1}), Stat("Damage", {damage, damage + 1}), Stat("Speed", {speed, speed + 1})});
  return data;
}

// A recording of two bones: the first slides along x, the second turns.
inline VelkGames::Animation::PhysicsToAnimationDatas TwoBoneFall(int32_t endTime) {
  using namespace VelkGames::Animation;
  // Both recordings have one frame at 0 and one at endTime, so endTime should be above 0. The
  // first changes only x, from 0 to 200; the second stays at y 50 and changes only its turn.
  PhysicsToAnimationDatas fall;
  PhysicsToAnimationData first;
  first.frames = {{0, {0, 0, 0}, {0, 0, 0}, 100}, {endTime, {200, 0, 0}, {0, 0, 0}, 100}};
  PhysicsToAnimationData second;
  second.frames = {{0, {0, 50, 0}, {0, 0, 0}, 100}, {endTime, {0, 50, 0}, {0, 71, 0}, 71}};
  fall.datas = {first, second};
  return fall;
}

// Pointers to components that all sit on the skin's root object, which InstantiateSkin relies on.
struct Skin {
  EnemySkinManager* manager;
  engine::Rigidbody* body;
  VelkGames::Animation::AnimationFromPhysics* fall;
  engine::Animator* animator;
};

inline Skin MakeSkin(engine::World& world, bool asTemplate, float damage, float startHealt) {
  Skin s{};
  engine::GameObject& root = Make(world, "Skin", nullptr, asTemplate);
  s.manager = &root.AddComponent<EnemySkinManager>();
  s.animator = &root.AddComponent<engine::Animator>();
  s.animator->SetController(EnemyController());
  s.body = &root.AddComponent<engine::Rigidbody>();
  s.body->SetUseGravity(false);
  auto& collider = root.AddComponent<engine::CapsuleCollider>();
  s.fall = &root.AddComponent<VelkGames::Animation::AnimationFromPhysics>();
  // The recorded fall waits until a test asks for it.
  s.fall->simulateOnStart = false;
  // Two recordings, one for each of the bones with a body below, Hips and Spine.
  s.fall->datas = VelkGames::Animation::FallRecordings{TwoBoneFall(100)};
  engine::GameObject& armature = Make(world, "Armature", &root.GetTransform(), asTemplate);
  engine::GameObject& hips = Make(world, "Hips", &armature.GetTransform(), asTemplate);
  hips.GetTransform().SetLocalPosition({0, 1, 0});
  // Kinematic bones are placed by their transforms and ignore forces, so they stay put until
  // something moves or frees them.
  hips.AddComponent<engine::Rigidbody>().SetKinematic(true);
  engine::GameObject& spine = Make(world, "Spine", &hips.GetTransform(), asTemplate);
  spine.AddComponent<engine::Rigidbody>().SetKinematic(true);
  spine.AddComponent<engine::SphereCollider>();
  // The recording gets the armature as root and the hips as main; the spine is found below them,
  // as a child of the hips.
  s.fall->root = &armature.GetTransform();
  s.fall->main = &hips.GetTransform();
  engine::GameObject& blood = Make(world, "Blood", &root.GetTransform(), asTemplate);
  s.manager->animationFromPhysics = s.fall;
  s.manager->damage = damage;
  s.manager->startHealt = startHealt;
  s.manager->enemyAnimator = s.animator;
  // The body and collider on the root, not those of the bones.
  s.manager->mainBody = s.body;
  s.manager->mainCollider = &collider;
  s.manager->bloodParticle = &blood.GetTransform();
  return s;
}

// Skins prepare their bones when made, so tests clone them from a template.
inline Skin InstantiateSkin(engine::World& world, const Skin& from) {
  Skin s{};
  // Cloning starts from the manager component and returns the clone's own manager, from which the
  // other pointers are read.
  s.manager = engine::Instantiate(world, *from.manager);
  // Looks on the clone's root object, so this is the main body and not one of the kinematic bones.
  s.body = s.manager->GetComponent<engine::Rigidbody>();
  s.fall = s.manager->GetComponent<VelkGames::Animation::AnimationFromPhysics>();
  s.animator = s.manager->GetComponent<engine::Animator>();
  return s;
}

// Pointers into an enemy that has no skin yet; its skin container starts empty.
struct Enemy {
  EnemyManager* manager;
  VelkGames::Runner::BodyRunManager* runner;
  VelkGames::Runner::EnemyInputManager* input;
  engine::Rigidbody* body;
};

inline Enemy MakeEnemy(engine::World& world, bool asTemplate, float speed = 2.0f) {
  Enemy e{};
  engine::GameObject& root = Make(world, "Enemy", nullptr, asTemplate);
  e.body = &FloatingBody(root);
  Trigger(root, 0.5f);
  e.input = &root.AddComponent<VelkGames::Runner::EnemyInputManager>();
  e.runner = &root.AddComponent<VelkGames::Runner::BodyRunManager>();
  // Unlike the hero's runner, this one is set to start by itself.
  e.runner->autoStart = true;
  e.runner->inputManager = e.input;
  e.runner->body = e.body;
  e.runner->speed = speed;
  e.manager = &root.AddComponent<EnemyManager>();
  engine::GameObject& container = Make(world, "SkinContainer", &root.GetTransform(), asTemplate);
  // The manager and the runner must refer to the same input component, or the enemy would be
  // steered through one and moved by another.
  e.manager->inputManager = e.input;
  e.manager->runManager = e.runner;
  e.manager->skinContainer = &container.GetTransform();
  return e;
}

// Made as a template in every case, so it has to be instantiated before it can play in the world.
inline engine::ParticleSystem& MakeEffect(engine::World& world, const char* name) {
  engine::GameObject& effect = world.CreateTemplate(name);
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  // Without looping an effect comes to an end, so tests can wait for it to finish.
  particles.loop = false;
  return particles;
}

}  // namespace builders
