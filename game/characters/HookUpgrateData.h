#pragma once
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "game/characters/HookData.h"
#include "game/characters/HookPropData.h"
#include "game/characters/NameIndex.h"

namespace VelkGames::UI {

// The level tables of all stats; the order of `datas` is the order of the stats everywhere.
class HookUpgrateData {
 public:
  std::vector<HookPropData> datas;

  // The table of the named stat; throws std::out_of_range for an unknown name.
  const HookPropData& GetCurrentProps(const std::string& type) const;
  // A new progress record in the starting state.
  HookData GetStartHook() const;

  void Fields(engine::FieldVisitor& v) { v("datas", datas); }

 private:
  mutable NameIndex lookup;
};

}  // namespace VelkGames::UI
