/*
 * Tracks which level of each stat the player owns and which comes next. SetupStartProps fills both
 * arrays from the tables, at levels 0 and 1, and UpdateProps moves the two records of a stat up
 * together. Lookups go by name through one index for each array.
 */
#include "game/characters/HookData.h"

#include <cstdint>
#include <stdexcept>

namespace VelkGames::UI {
namespace {
HookCurrentPropsData AtLevel(const HookPropData& table, int32_t index) {
  // Both starting records, levels 0 and 1, must exist in the table.
  if (table.propsDatas.size() < 2) {
    throw std::out_of_range("stat '" + table.name + "' needs at least two levels, has " +
                            std::to_string(table.propsDatas.size()));
  }
  HookCurrentPropsData record;
  record.name = table.name;
  record.icon = table.icon;
  record.back = table.back;
  record.cost = table.propsDatas[static_cast<size_t>(index)].cost;
  record.value = table.propsDatas[static_cast<size_t>(index)].value;
  record.maxValue = table.propsDatas.back().value;
  record.Index = index;
  record.IsLast = false;
  return record;
}

// Moves a record up one level. With three levels, a next record starts at Index 1, goes to 2, then
// to 3, which is past the end: IsLast is set while cost and value stay those of level 2.
void Advance(HookCurrentPropsData& record, const HookPropData& table) {
  if (record.Index == INT32_MAX) {  // only a damaged save gets here; stay past the end
    record.IsLast = true;
    return;
  }
  record.Index += 1;
  // A negative Index, as from a damaged save, also counts as past the end instead of reading
  // outside the table.
  if (record.Index >= 0 && static_cast<size_t>(record.Index) < table.propsDatas.size()) {
    record.cost = table.propsDatas[static_cast<size_t>(record.Index)].cost;
    record.value = table.propsDatas[static_cast<size_t>(record.Index)].value;
  } else {
    record.IsLast = true;
  }
}
}  // namespace

void HookData::SetupStartProps(const std::vector<HookPropData>& propDatas) {
  // Filled apart and moved in at the end, so a table that throws leaves the present progress
  // untouched.
  std::vector<HookCurrentPropsData> current;
  std::vector<HookCurrentPropsData> next;
  current.reserve(propDatas.size());
  next.reserve(propDatas.size());
  for (const HookPropData& table : propDatas) {
    current.push_back(AtLevel(table, 0));
    next.push_back(AtLevel(table, 1));
  }
  currentPropsData = std::move(current);
  nextPropsData = std::move(next);
}

HookCurrentPropsData& HookData::GetCurrentProps(const std::string& type) {
  return datasDictionary.Find(currentPropsData, type, "currentPropsData");
}

HookCurrentPropsData& HookData::GetNextProps(const std::string& type) {
  return nextDictionary.Find(nextPropsData, type, "nextPropsData");
}

void HookData::UpdateProps(const std::string& type, const HookPropData& hookPropData) {
  // Both lookups first, so an unknown name changes neither record.
  HookCurrentPropsData& current = GetCurrentProps(type);
  HookCurrentPropsData& next = GetNextProps(type);
  Advance(current, hookPropData);
  Advance(next, hookPropData);
}

HookData HookData::GetClone() const {
  HookData clone;
  clone.currentPropsData.reserve(currentPropsData.size());
  for (const HookCurrentPropsData& owned : currentPropsData) {
    // Fields not copied keep their defaults, so Index is 0 and IsLast false whatever the player
    // owns. With no next records, GetNextProps on the clone throws for any name.
    HookCurrentPropsData copy;
    copy.name = owned.name;
    copy.icon = owned.icon;
    copy.cost = owned.cost;
    copy.value = owned.value;
    clone.currentPropsData.push_back(std::move(copy));
  }
  return clone;
}

}  // namespace VelkGames::UI
