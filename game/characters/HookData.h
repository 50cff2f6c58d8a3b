#pragma once
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "game/characters/HookCurrentPropsData.h"
#include "game/characters/HookPropData.h"
#include "game/characters/NameIndex.h"

namespace VelkGames::UI {

// The player's progress through the stat tables. Element i of both arrays is the same stat,
// in the table's order; next.Index is always current.Index + 1.
class HookData {
 public:
  std::vector<HookCurrentPropsData> currentPropsData;  // the owned level of each stat
  std::vector<HookCurrentPropsData> nextPropsData;     // the level one above; IsLast = fully upgraded

  // Throws std::out_of_range when a stat has fewer than two levels.
  void SetupStartProps(const std::vector<HookPropData>& propDatas);

  // Lookups return the array's own element; throw std::out_of_range for an unknown name.
  HookCurrentPropsData& GetCurrentProps(const std::string& type);
  HookCurrentPropsData& GetNextProps(const std::string& type);

  // Advances the named stat one level, reading levels from that stat's table.
  void UpdateProps(const std::string& type, const HookPropData& hookPropData);

  // A partial copy: owned records with name, icon, cost and value only; no next records.
  HookData GetClone() const;

  void Fields(engine::FieldVisitor& v) {
    v("currentPropsData", currentPropsData);
    v("nextPropsData", nextPropsData);
  }

 private:
  NameIndex datasDictionary;
  NameIndex nextDictionary;
};

}  // namespace VelkGames::UI
