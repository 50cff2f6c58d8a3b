// The game's level at crowd sizes far beyond its levels: every enemy shown and chasing the hero.
// Each benchmark plays 600 frames at 60 frames a second and reports the mean milliseconds per
// frame of a stretch of them:
//   LevelChasing: 1,000 enemies, killed as the hero reaches them (frames 60-300 all alive; all).
//   CrowdNeverDies/N: N enemies and a hero that deals no damage (frames 450-600, all crowding).
//   LevelStanding: 1,000 enemies shown and standing, before the start button.
// Beside each stretch's milliseconds it reports the heap allocations per frame of the stretch.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Visibility.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/level/ArenaManager.h"
#include "game/core/AllComponents.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// Every heap allocation of the program (over-aligned ones too) is counted, so a frame's
// allocations can be told.
void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const size_t align = static_cast<size_t>(alignment);
  const size_t rounded = ((size ? size : 1) + align - 1) / align * align;  // aligned_alloc wants a multiple
  if (void* memory = std::aligned_alloc(align, rounded)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr int kPerBlock = 50;  // 5 x 10 enemies with the default spacing
constexpr int kBlocksPerRing = 20;
constexpr float kFirstRing = 16.0f;  // block centres; every enemy stands within 35 units
constexpr float kRingGap = 7.0f;
const engine::Vector3 kBlockScale{3.75f, 1.0f, 7.5f};
constexpr int kFrames = 600;

// Enemies in blocks of 50 on rings around the hero; with the run started everyone chases it.
struct CrowdLevel {
  engine::World world{3};
  engine::Resources& resources = world.AddSystem(std::make_unique<engine::Resources>(world));
  VelkGames::PlayerData player;
  RivoGamePlayManager* manager = nullptr;

  CrowdLevel(int enemies, bool chase, bool heroHarmless) {
    world.AddSystem(std::make_unique<engine::Input>(std::make_unique<engine::ScriptedPointer>()));
    world.AddSystem(std::make_unique<engine::Screen>());
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    physics.SetGravity(engine::Vector3(0.0f));
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.AddSystem(std::make_unique<engine::Visibility>(world));  // the camera decides which poses are sampled
    world.AddSystem(std::make_unique<engine::Device>());
    world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();

    auto config = resources.LoadAsset<RivoPlayerConfig>("Config/RivoPlayerConfig");
    auto layers = resources.LoadAsset<engine::CollisionLayers>("Config/CollisionLayers");
    auto hero = resources.Load("Templates/Hero");
    auto enemy = resources.Load("Templates/Enemy");
    auto skin = resources.Load("Templates/Skins/Grunt");
    auto hit = resources.Load("Templates/Effects/Hit");
    if (!config || !layers || !hero || !enemy || !skin || !hit) return;
    physics.SetLayers(*layers);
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
    const int blocks = enemies / kPerBlock;
    for (int i = 0; i < blocks; ++i) {
      const int ring = i / kBlocksPerRing;
      const int onRing = std::min(kBlocksPerRing, blocks - ring * kBlocksPerRing);
      const float angle = 6.2831853f * static_cast<float>(i % kBlocksPerRing) / static_cast<float>(onRing);
      const float radius = kFirstRing + kRingGap * static_cast<float>(ring);
      auto& marker = world.CreateGameObject("Block" + std::to_string(i), &root.GetTransform());
      marker.GetTransform().SetPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
      marker.GetTransform().SetLocalScale(kBlockScale);
      marker.AddComponent<EnemyGroupManager>().enemySkinsPrefabs = {skin->GetComponent<EnemySkinManager>()};
    }

    manager = &world.CreateGameObject("Managers").AddComponent<RivoGamePlayManager>();
    manager->playerPrefab = hero->GetComponent<PlayerManager>();
    manager->playerAttackPrefab = hit->GetComponent<engine::ParticleSystem>();
    manager->groupEnemyAttackPrefab = hit->GetComponent<engine::ParticleSystem>();
    manager->Init(level, player);
    if (heroHarmless) {
      for (PlayerManager* each : world.FindObjectsOfType<PlayerManager>()) each->GetPlayerProbs().demag = 0.0f;
    }
    manager->onStart = chase;
    if (chase) manager->StartRun();
    world.StepFrames(2);
  }
};

void Register() {
  static const bool registered = [] {
    engine::Log::SetEchoToStderr(false);
    RegisterAllComponents();
    return true;
  }();
  (void)registered;
}

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Plays the frames and reports the mean milliseconds of frames [from, to) as `name`.
void PlayFrames(benchmark::State& state, int enemies, bool chase, bool heroHarmless,
                const std::vector<std::pair<std::string, std::pair<int, int>>>& stretches) {
  Register();
  for (auto _ : state) {
    state.PauseTiming();
    CrowdLevel level(enemies, chase, heroHarmless);
    if (!level.manager || level.manager->GetLevelResult().allEnemy != enemies) {
      state.SkipWithError("the crowd level could not be built");
      return;
    }
    state.ResumeTiming();
    std::vector<double> milliseconds;
    std::vector<uint64_t> allocated;  // allocations before each frame, and after the last
    milliseconds.reserve(kFrames);
    allocated.reserve(kFrames + 1);
    for (int frame = 0; frame < kFrames; ++frame) {
      allocated.push_back(allocations.load(std::memory_order_relaxed));
      const double begin = ThreadMilliseconds();
      level.world.Step(1.0f / 60.0f);
      milliseconds.push_back(ThreadMilliseconds() - begin);
    }
    allocated.push_back(allocations.load(std::memory_order_relaxed));
    for (const auto& [name, range] : stretches) {
      double sum = 0.0;
      for (int frame = range.first; frame < range.second; ++frame) sum += milliseconds[static_cast<size_t>(frame)];
      const double frames = range.second - range.first;
      state.counters[name] = sum / frames;
      state.counters["allocs_" + name.substr(3)] =
          static_cast<double>(allocated[static_cast<size_t>(range.second)] - allocated[static_cast<size_t>(range.first)]) /
          frames;
    }
    state.counters["killed"] = level.manager->GetLevelResult().killedEnemies;
    // What Bullet had to solve after the last frame: broadphase pairs and contact points.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(level.world);
    btDiscreteDynamicsWorld& bullet = physics.GetBulletWorld();
    int contacts = 0;
    for (int m = 0; m < bullet.getDispatcher()->getNumManifolds(); ++m) {
      contacts += bullet.getDispatcher()->getManifoldByIndexInternal(m)->getNumContacts();
    }
    state.counters["pairs"] = bullet.getPairCache()->getNumOverlappingPairs();
    state.counters["contacts"] = contacts;
    // The characters' bodies, pushed apart by the physics world itself.
    state.counters["upright_contacts"] = static_cast<double>(physics.GetUprightContactCount());
  }
}

void LevelChasing(benchmark::State& state) {
  PlayFrames(state, 1000, true, false, {{"ms_frames_60_300", {60, 300}}, {"ms_frames_all", {0, kFrames}}});
}
BENCHMARK(LevelChasing)->Unit(benchmark::kMillisecond)->Iterations(1);

void CrowdNeverDies(benchmark::State& state) {
  PlayFrames(state, static_cast<int>(state.range(0)), true, true, {{"ms_frames_450_600", {450, kFrames}}});
}
BENCHMARK(CrowdNeverDies)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void LevelStanding(benchmark::State& state) {
  PlayFrames(state, 1000, false, false, {{"ms_frames_all", {0, kFrames}}});
}
BENCHMARK(LevelStanding)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
