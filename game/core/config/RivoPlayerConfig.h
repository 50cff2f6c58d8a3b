/*
 * Extends the player settings with the hero's stat tables, visited after the base's fields.
 */
#pragma once
#include "engine/data/FieldVisitor.h"
#include "game/characters/HookUpgrateData.h"
#include "game/core/config/PlayerConfig.h"

class RivoPlayerConfig : public VelkGames::Config::PlayerConfig {
 public:
  VelkGames::UI::HookUpgrateData hookUpgrateData;  // the level tables of the hero's stats

  const VelkGames::UI::HookUpgrateData& GetHookUpgrateData() const { return hookUpgrateData; }
  // Worked out from the tables on each call and returned by value, so changing the result leaves
  // the configuration as it was.
  VelkGames::UI::HookData GetStartHookData() const { return hookUpgrateData.GetStartHook(); }

  void Fields(engine::FieldVisitor& v) {
    PlayerConfig::Fields(v);
    v("hookUpgrateData", hookUpgrateData);
  }
};
