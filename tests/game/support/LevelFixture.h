#pragma once
#include <algorithm>
#include <string>

#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiComponents.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/level/ArenaManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"
#include "game/level/VibratorManager.h"
#include "game/support/GameplayWorld.h"

// A level from its data file, set up as the game manager does: a main camera, the gameplay
// manager with the hero and effect templates, and the hero's input from the scripted pointer.
// Steering drags from the screen centre, so the hero moves in a camera-relative direction.
struct LevelFixture : GameplayWorld {
  engine::Resources& resources;
  engine::Camera& camera;
  VelkGames::LevelManager* level = nullptr;
  RivoGamePlayManager* manager = nullptr;
  PlayerManager* hero = nullptr;
  bool passed = false;
  bool lost = false;
  bool dragging = false;
  bool finishOpened = false;

  explicit LevelFixture(const std::string& levelPath, VelkGames::PlayerData& playerData)
      : resources(world.AddSystem(std::make_unique<engine::Resources>(world))),
        camera(world.CreateGameObject("MainCamera").AddComponent<engine::Camera>()) {
    static const bool ui = [] {
      engine::RegisterUiComponents();
      return true;
    }();
    (void)ui;
    // The game scene's layers: they keep the characters' solid bodies out of the contact rules.
    if (auto layers = resources.LoadAsset<engine::CollisionLayers>("Config/CollisionLayers")) physics->SetLayers(*layers);
    engine::Ref<engine::GameObject> levelTemplate = resources.Load(levelPath);
    engine::Ref<engine::GameObject> heroTemplate = resources.Load("Templates/Hero");
    engine::Ref<engine::GameObject> hit = resources.Load("Templates/Effects/Hit");
    engine::Ref<engine::GameObject> groupHit = resources.Load("Templates/Effects/GroupHit");
    if (!levelTemplate || !heroTemplate || !hit || !groupHit) return;
    engine::GameObject* made = engine::Instantiate(world, *levelTemplate);
    level = made ? made->GetComponent<VelkGames::LevelManager>() : nullptr;
    engine::GameObject& managers = world.CreateGameObject("Managers");
    auto& vibrator = managers.AddComponent<VibratorManager>();
    manager = &managers.AddComponent<RivoGamePlayManager>();
    manager->playerPrefab = heroTemplate->GetComponent<PlayerManager>();
    manager->playerAttackPrefab = hit->GetComponent<engine::ParticleSystem>();
    manager->groupEnemyAttackPrefab = groupHit->GetComponent<engine::ParticleSystem>();
    manager->vibratorManager = &vibrator;
    manager->OnLevelPassed.Subscribe([this](VelkGames::LevelResult&) { passed = true; });
    manager->OnLevelLosed.Subscribe([this](VelkGames::LevelResult&) { lost = true; });
    // The in-game screen opens the finish once more than half are dead.
    manager->OnLevelUpdated.Subscribe([this](VelkGames::LevelResult& r) {
      if (r.killedEnemies * 2 > r.allEnemy && !finishOpened) {
        finishOpened = true;
        level->GetArena()->ActivateFinish();
      }
    });
    if (level) manager->Init(*level, playerData);
    hero = manager->GetPlayerManager();
  }

  bool Ready() const { return level && hero; }

  void PressPlay() {
    manager->onStart = true;
    manager->StartRun();
    level->GetArena()->StartLevel();
  }

  // Drags from the screen centre toward a ground direction; a zero direction releases.
  void Steer(const engine::Vector3& direction) {
    const float cx = 540.0f, cy = 960.0f;
    const engine::Vector3 flat = engine::Normalized({direction.x, 0.0f, direction.z});
    if (engine::SqrMagnitude(flat) == 0.0f) {
      if (dragging) pointer->Release();
      dragging = false;
      return;
    }
    const engine::Transform& view = camera.GetTransform();
    const engine::Vector3 right = engine::Normalized(engine::ProjectOnPlane(view.GetRight(), {0, 1, 0}));
    const engine::Vector3 forward = engine::Normalized(engine::ProjectOnPlane(view.GetForward(), {0, 1, 0}));
    const float reach = 500.0f;  // nearly full deflection
    const float dx = glm::dot(flat, right) * reach;
    const float dy = glm::dot(flat, forward) * reach;
    if (!dragging) {
      pointer->Press(cx, cy);
      dragging = true;
      world.Step(kFrame);
    }
    pointer->MoveTo(cx + dx, cy + dy);
  }

  EnemyManager* NearestEnemy() const {
    EnemyManager* best = nullptr;
    float bestDistance = 0.0f;
    const engine::Vector3 at = hero->GetTransform().GetPosition();
    for (const auto& group : manager->GetEnemyGroups()) {
      for (const auto& enemy : group.enemies) {
        if (!enemy || enemy->IsDead()) continue;
        const float d = engine::SqrDistance(enemy->GetTransform().GetPosition(), at);
        if (!best || d < bestDistance) {
          best = enemy.Get();
          bestDistance = d;
        }
      }
    }
    return best;
  }

  // Hunts the nearest enemy until more than half are counted, then walks into the finish.
  // Returns once the result event arrived or the time is up.
  void PlayToEnd(float maxSeconds) {
    PressPlay();
    const double end = Now() + maxSeconds;
    while (!passed && !lost && Now() < end) {
      const auto& result = manager->GetLevelResult();
      engine::Vector3 target;
      if (result.killedEnemies * 2 > result.allEnemy || manager->levelPassed) {
        target = level->GetArena()->GetPlayerEndPivot()->GetPosition();
      } else if (EnemyManager* enemy = NearestEnemy()) {
        target = enemy->GetTransform().GetPosition();
      } else {
        target = hero->GetTransform().GetPosition();
      }
      engine::Vector3 toward = target - hero->GetTransform().GetPosition();
      toward.y = 0.0f;
      // Circles an enemy it has reached: one standing on the hero is out of the weapon's reach.
      if (engine::SqrMagnitude(toward) < 1.6f * 1.6f && !(result.killedEnemies * 2 > result.allEnemy)) {
        toward = engine::AngleAxis(110.0f, engine::Vector3(0, 1, 0)) * toward;
      }
      Steer(toward);
      world.Step(kFrame);
    }
    Steer(engine::Vector3(0.0f));
    world.Step(kFrame);
  }
};
