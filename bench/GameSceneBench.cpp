#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AllComponents.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scene "Game" as the headless application runs it, with its store in a fresh folder.
struct GameWorld {
  engine::testing::TempFolder folder;  // outlives the world and its store
  std::unique_ptr<engine::World> world;

  GameWorld() {
    world = std::make_unique<engine::World>(5);
    world->AddSystem(std::make_unique<engine::Input>(std::make_unique<engine::ScriptedPointer>()));
    world->AddSystem(std::make_unique<engine::EventSystem>());
    world->AddSystem(std::make_unique<engine::Screen>());
    world->AddSystem(std::make_unique<engine::Device>());
    world->AddSystem(engine::KeyValueStore::Open(folder.Path()));
    world->AddSystem(std::make_unique<engine::PhysicsWorld>());
    world->AddSystem(std::make_unique<engine::AnimationSystem>());
    world->AddSystem(std::make_unique<engine::AudioSystem>());
    auto& resources = world->AddSystem(std::make_unique<engine::Resources>(*world));
    engine::InstallSceneBuilder(*world, resources);
  }
};

// A reload of the scene: everything destroyed, the scene built, start-up and the level loaded.
void BM_GameSceneReload(benchmark::State& state) {
  RegisterAllComponents();
  engine::Log::SetEchoToStderr(false);
  GameWorld game;
  game.world->LoadScene("Game");
  game.world->StepFrames(2, kFrame);
  for (auto _ : state) {
    game.world->LoadScene("Game");
    game.world->StepFrames(2, kFrame);
  }
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond);

// One frame of the start screen: the UI, the idle level and the enemy scan.
void BM_GameSceneFrame(benchmark::State& state) {
  RegisterAllComponents();
  engine::Log::SetEchoToStderr(false);
  GameWorld game;
  game.world->LoadScene("Game");
  game.world->StepFrames(2, kFrame);
  for (auto _ : state) game.world->Step(kFrame);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
