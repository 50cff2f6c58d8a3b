/*
 * Enters the game manager, managers container, audio manager and store manager in the component
 * registry, under the type names that scene data must use.
 */
#include "game/core/GameFlowComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/RivoAudioManager.h"
#include "game/core/RivoManagersContainer.h"
#include "game/core/RivoStoreManager.h"

void RegisterGameFlowComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Add<GameManager>("GameManager");
  registry.Add<RivoManagersContainer>("RivoManagersContainer");
  registry.Add<RivoAudioManager>("RivoAudioManager");
  registry.Add<RivoStoreManager>("RivoStoreManager");
}
