/*
 * Finds a stat's level table by name and builds a new player's starting progress from all the
 * tables, throwing if one has fewer than two levels.
 */
#include "game/characters/HookUpgrateData.h"

namespace VelkGames::UI {

const HookPropData& HookUpgrateData::GetCurrentProps(const std::string& type) const {
  return lookup.Find(datas, type, "the upgrade table");
}

HookData HookUpgrateData::GetStartHook() const {
  HookData start;
  start.SetupStartProps(datas);
  return start;
}

}  // namespace VelkGames::UI
