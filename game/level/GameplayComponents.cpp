/*
 * Fills the engine's shared component registry with the gameplay components, tying each C++ type
 * to a text name. Code that looks a component up by name can find these only after the function
 * has run, so it belongs before the loading of levels or the cloning of objects that use them.
 */
#include "game/level/GameplayComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/characters/AnimationFromPhysics.h"
#include "game/characters/ChainManager.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemyPhysicsManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PhysicsToAnimation.h"
#include "game/characters/PlayerManager.h"
#include "game/level/ArenaManager.h"
#include "game/level/FinishManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"
#include "game/level/VibratorManager.h"
#include "game/movement/BodyPlayerCameraManager.h"
#include "game/movement/BodyRunManager.h"
#include "game/movement/EnemyInputManager.h"
#include "game/movement/PlayerInputManager.h"

void RegisterGameplayComponents() {
  using namespace VelkGames;
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  // The strings are plain names without the C++ namespace, so types from different namespaces
  // share one set of names and must not clash. When a class is renamed or moved, its string has to
  // stay, or data that uses the old name no longer matches.
  registry.Add<Runner::BodyRunManager>("BodyRunManager");
  registry.Add<Runner::PlayerInputManager>("PlayerInputManager");
  registry.Add<Runner::EnemyInputManager>("EnemyInputManager");
  registry.Add<Runner::BodyPlayerCameraManager>("BodyPlayerCameraManager");
  registry.Add<Runner::ArenaManager>("ArenaManager");
  registry.Add<FinishManager>("FinishManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<RivoGamePlayManager>("RivoGamePlayManager");
  registry.Add<VibratorManager>("VibratorManager");
  registry.Add<PlayerManager>("PlayerManager");
  registry.Add<ChainManager>("ChainManager");
  registry.Add<EnemyManager>("EnemyManager");
  registry.Add<EnemySkinManager>("EnemySkinManager");
  registry.Add<EnemyPhysicsManager>("EnemyPhysicsManager");
  registry.Add<EnemyGroupManager>("EnemyGroupManager");
  registry.Add<Animation::AnimationFromPhysics>("AnimationFromPhysics");
  registry.Add<Animation::PhysicsToAnimation>("PhysicsToAnimation");
}
