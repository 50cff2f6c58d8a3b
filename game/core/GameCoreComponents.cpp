/*
 * Enters the data, profile and settings managers in the component registry; the strings are the
 * type names that scene data must use.
 */
#include "game/core/GameCoreComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/RivoDataManager.h"
#include "game/core/RivoPlayerProfileManager.h"
#include "game/core/RivoSettingsManager.h"

void RegisterGameCoreComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Add<RivoDataManager>("RivoDataManager");
  registry.Add<RivoPlayerProfileManager>("RivoPlayerProfileManager");
  registry.Add<RivoSettingsManager>("RivoSettingsManager");
}
