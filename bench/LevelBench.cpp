#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/level/ArenaManager.h"
#include "game/level/GameplayComponents.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"

namespace {

constexpr int kBlocks = 20;
constexpr float kRingRadius = 22.0f;  // block centres; every enemy stands within 35 units
const engine::Vector3 kBlockScale{3.75f, 1.0f, 7.5f};  // 5 x 10 enemies with the default spacing

// 1,000 enemies in 20 blocks around the hero; with the run started everyone chases it.
struct CrowdLevel {
  engine::World world{3};
  engine::Resources& resources = world.AddSystem(std::make_unique<engine::Resources>(world));
  VelkGames::PlayerData player;
  RivoGamePlayManager* manager = nullptr;

  explicit CrowdLevel(bool chase) {
    world.AddSystem(std::make_unique<engine::Input>(std::make_unique<engine::ScriptedPointer>()));
    world.AddSystem(std::make_unique<engine::Screen>());
    engine::PhysicsWorld::Of(world).SetGravity(engine::Vector3(0.0f));
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.AddSystem(std::make_unique<engine::Device>());
    world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();

    auto config = resources.LoadAsset<RivoPlayerConfig>("Config/RivoPlayerConfig");
    auto hero = resources.Load("Templates/Hero");
    auto enemy = resources.Load("Templates/Enemy");
    auto skin = resources.Load("Templates/Skins/Grunt");
    auto hit = resources.Load("Templates/Effects/Hit");
    if (!config || !hero || !enemy || !skin || !hit) return;
    player.hookData = config->GetStartHookData();

    engine::GameObject& root = world.CreateGameObject("CrowdLevel");
    auto& level = root.AddComponent<VelkGames::LevelManager>();
    auto& arena = world.CreateGameObject("Arena", &root.GetTransform()).AddComponent<VelkGames::Runner::ArenaManager>();
    auto& start = world.CreateGameObject("Start", &arena.GetTransform()).GetTransform();
    auto& cameraStart = world.CreateGameObject("CameraStart", &arena.GetTransform()).GetTransform();
    cameraStart.SetPosition({0, 14, -12});
    cameraStart.SetEulerAngles({45, 0, 0});
    arena.startPivot = &start;
    arena.cameraStartPivot = &cameraStart;
    level.arenaManager = &arena;
    level.enemiesContent = &world.CreateGameObject("Enemies", &root.GetTransform()).GetTransform();
    level.enemyManagerPrefab = enemy->GetComponent<EnemyManager>();
    for (int i = 0; i < kBlocks; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kBlocks;
      auto& marker = world.CreateGameObject("Block" + std::to_string(i), &root.GetTransform());
      marker.GetTransform().SetPosition({kRingRadius * std::cos(angle), 0, kRingRadius * std::sin(angle)});
      marker.GetTransform().SetLocalScale(kBlockScale);
      marker.AddComponent<EnemyGroupManager>().enemySkinsPrefabs = {skin->GetComponent<EnemySkinManager>()};
    }

    manager = &world.CreateGameObject("Managers").AddComponent<RivoGamePlayManager>();
    manager->playerPrefab = hero->GetComponent<PlayerManager>();
    manager->playerAttackPrefab = hit->GetComponent<engine::ParticleSystem>();
    manager->groupEnemyAttackPrefab = hit->GetComponent<engine::ParticleSystem>();
    manager->Init(level, player);
    manager->onStart = chase;
    if (chase) manager->StartRun();
    world.StepFrames(2);
  }
};

void BM_LevelFrame1000Enemies(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  static const bool registered = [] {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterGameplayComponents();
    return true;
  }();
  (void)registered;
  CrowdLevel level(state.range(0) != 0);
  if (!level.manager || level.manager->GetLevelResult().allEnemy != kBlocks * 50) {
    state.SkipWithError("the crowd level could not be built");
    return;
  }
  for (auto _ : state) level.world.Step(1.0f / 60.0f);
  state.counters["enemies"] = static_cast<double>(level.manager->GetLevelResult().allEnemy);
  state.counters["killed"] = static_cast<double>(level.manager->GetLevelResult().killedEnemies);
}
// 0: before the start button (shown, standing); 1: the run started (chasing and being killed).
BENCHMARK(BM_LevelFrame1000Enemies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
