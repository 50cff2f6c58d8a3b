/*
 * Assembles a playable level from a list of markers, with no data file. Member initialisers first
 * make the camera and the hero, enemy and skin templates. The constructor then builds a level
 * template around them, instantiates it, and hands the live copy to a gameplay manager through
 * Init. Tests then call PressPlay, step the inherited world, and read the results through the
 * pointers or the query helpers.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/level/ArenaManager.h"
#include "game/level/FinishManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"
#include "game/level/VibratorManager.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

namespace builders {

struct Marker {
  engine::Vector3 position;
  engine::Vector3 scale{1.0f};
  // Copied into the group's isSingel flag.
  bool single = true;
  bool active = true;  // an inactive marker is left out of the level
};

// A level made in code with the gameplay manager that runs it, as the game manager would set
// it up: hero, enemy and skin templates, an arena with its finish, and group markers.
struct LevelWorld : GameplayWorld {
  // Members are initialised in declaration order after the GameplayWorld base, so the world and
  // its systems exist here, and the camera and templates exist before the constructor body uses
  // them. Moving one of these lines above something it reads would break that.
  engine::Camera& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  Hero heroTemplate = MakeHero(world, true);
  Enemy enemyTemplate = MakeEnemy(world, true);
  Skin skinTemplate = MakeSkin(world, true, 1.0f, 0.1f);
  engine::ParticleSystem& hitEffect = MakeEffect(world, "Hit");
  engine::ParticleSystem& groupHitEffect = MakeEffect(world, "GroupHit");
  VelkGames::PlayerData data = MakePlayerData(3.0f, 1.0f, 1.0f);
  // The pointers from here on stay null until the constructor body fills them, and they refer to
  // live objects rather than to the templates above.
  VelkGames::LevelManager* level = nullptr;
  FinishManager* finish = nullptr;
  RivoGamePlayManager* manager = nullptr;
  VibratorManager* vibrator = nullptr;
  PlayerManager* hero = nullptr;

  explicit LevelWorld(const std::vector<Marker>& markers) {
    engine::GameObject& root = world.CreateTemplate("Level");
    auto& levelManager = root.AddComponent<VelkGames::LevelManager>();
    engine::GameObject& arenaObject = world.CreateTemplate("Arena", &root.GetTransform());
    auto& arena = arenaObject.AddComponent<VelkGames::Runner::ArenaManager>();
    // Makes an empty template under the given parent and returns its transform, which is what most
    // of the arena's fields point to.
    auto child = [&](const char* name, engine::Transform& parent) -> engine::Transform& {
      return world.CreateTemplate(name, &parent).GetTransform();
    };
    arena.startPivot = &child("Start", arenaObject.GetTransform());
    engine::Transform& cameraStart = child("CameraStart", arenaObject.GetTransform());
    cameraStart.SetLocalPosition({0, 12, -10});
    cameraStart.SetLocalEulerAngles({50, 0, 0});
    arena.cameraStartPivot = &cameraStart;
    arena.road = &child("Road", arenaObject.GetTransform());
    arena.startText = &child("StartText", arenaObject.GetTransform());
    engine::Transform& finishObject = child("Finish", arenaObject.GetTransform());
    // The arena itself is left unmoved, so the finish lies 60 units along z from the arena's
    // origin.
    finishObject.SetLocalPosition({0, 0, 60});
    auto& finishManager = finishObject.GetGameObject().AddComponent<FinishManager>();
    finishObject.GetGameObject().AddComponent<engine::BoxCollider>().SetTrigger(true);
    arena.finishManager = &finishManager;
    engine::Transform& enemies = child("Enemies", root.GetTransform());
    levelManager.arenaManager = &arena;
    levelManager.enemiesContent = &enemies;
    levelManager.enemyManagerPrefab = enemyTemplate.manager;
    // Each marker becomes one enemy group named by its index, such as Group0. The groups hang
    // directly under the level root, not under the arena, and all draw on the same single skin
    // template.
    for (size_t i = 0; i < markers.size(); ++i) {
      engine::Transform& marker = child(("Group" + std::to_string(i)).c_str(), root.GetTransform());
      marker.SetLocalPosition(markers[i].position);
      marker.SetLocalScale(markers[i].scale);
      auto& group = marker.GetGameObject().AddComponent<EnemyGroupManager>();
      group.isSingel = markers[i].single;
      group.enemySkinsPrefabs = {skinTemplate.manager};
      marker.GetGameObject().SetActive(markers[i].active);
    }

    // The whole template tree has to be complete before this call, since the level that runs is
    // made from it.
    level = engine::Instantiate(world, levelManager);
    // Searched for in the instantiated level, because finishManager above belongs to the template.
    finish = level->GetComponentInChildren<FinishManager>();
    engine::GameObject& managers = world.CreateGameObject("Managers");
    vibrator = &managers.AddComponent<VibratorManager>();
    manager = &managers.AddComponent<RivoGamePlayManager>();
    // The templates and the vibrator are assigned before Init, and the hero is fetched only after
    // it.
    manager->playerPrefab = heroTemplate.player;
    manager->playerAttackPrefab = &hitEffect;
    manager->groupEnemyAttackPrefab = &groupHitEffect;
    manager->vibratorManager = vibrator;
    manager->Init(*level, data);
    hero = manager->GetPlayerManager();
  }

  // Flattens the groups into one list, skipping empty references but keeping dead enemies. The raw
  // pointers are a snapshot, so fetch them again after steps that may destroy enemies.
  std::vector<EnemyManager*> Enemies() const {
    std::vector<EnemyManager*> all;
    for (const auto& group : manager->GetEnemyGroups()) {
      for (const auto& enemy : group.enemies) {
        if (enemy) all.push_back(enemy.Get());
      }
    }
    return all;
  }
  // Does what pressing play stands for: raises the manager's start flag, starts the run, then
  // starts the arena.
  void PressPlay() {
    manager->onStart = true;
    manager->StartRun();
    level->GetArena()->StartLevel();
  }
  // Effects of that name being shown; with includeInactive, also those put away for reuse.
  size_t CountEffects(const std::string& name, bool includeInactive = false) const {
    // Names are compared whole, so counting "Hit" does not include "GroupHit".
    size_t n = 0;
    for (auto* particles : world.FindObjectsOfType<engine::ParticleSystem>(includeInactive)) {
      if (particles->GetGameObject().GetName() == name) ++n;
    }
    return n;
  }
};

}  // namespace builders
