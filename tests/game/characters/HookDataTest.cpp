/*
 * Exercises the saved record of a player's stat levels against the table that defines those
 * levels. The record keeps two parallel arrays, the owned level and the next one on offer for each
 * stat, both looked up by name. GetStartHook fills them from the table, UpdateProps moves one stat
 * a level up using its table row, and GetClone makes a reduced copy. The tests also save and
 * reload the record, change the table under it and damage its contents.
 */
#include "game/characters/HookData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "game/characters/StatTables.h"

using VelkGames::UI::HookCurrentPropsData;
using VelkGames::UI::HookData;
using VelkGames::UI::HookPropData;

namespace {
// Returns an empty string when nothing is thrown. A search for any expected text then fails, so a
// missing exception cannot pass unnoticed.
template <class F>
std::string ThrownMessage(F&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}
}  // namespace

TEST(HookData, StartStateOwnsLevelZeroAndOffersLevelOne) {
  auto table = rivo_test::MakeStatTable();
  HookData hook = table.GetStartHook();
  ASSERT_EQ(hook.currentPropsData.size(), 3u);
  ASSERT_EQ(hook.nextPropsData.size(), 3u);
  // Both arrays keep the table's order, so one index reaches the same stat in all three.
  for (size_t i = 0; i < table.datas.size(); ++i) {
    const HookPropData& stat = table.datas[i];
    SCOPED_TRACE(stat.name);
    const HookCurrentPropsData& owned = hook.currentPropsData[i];
    const HookCurrentPropsData& next = hook.nextPropsData[i];
    EXPECT_EQ(owned.name, stat.name);
    EXPECT_EQ(next.name, stat.name);
    EXPECT_EQ(owned.icon, stat.icon);
    EXPECT_EQ(next.back, stat.back);
    EXPECT_EQ(owned.Index, 0);
    EXPECT_EQ(next.Index, 1);
    EXPECT_EQ(owned.value, stat.propsDatas[0].value);
    EXPECT_EQ(next.cost, stat.propsDatas[1].cost);
    EXPECT_EQ(next.value, stat.propsDatas[1].value);
    // The maximum is the last level's value in both records, which lets a bar be drawn without the
    // table.
    EXPECT_EQ(owned.maxValue, stat.propsDatas.back().value);
    EXPECT_EQ(next.maxValue, stat.propsDatas.back().value);
    EXPECT_FALSE(owned.IsLast);
    // Level 1 is already the final one for Damage, yet its offer is not marked last: the flag
    // means that the offer lies past the end of the table.
    EXPECT_FALSE(next.IsLast);
  }
}

TEST(HookData, AdvancingPastTheLastLevelMarksTheNextRecordLast) {
  auto table = rivo_test::MakeStatTable();
  HookData hook = table.GetStartHook();
  // The table's GetCurrentProps returns the stat's row of levels, while the method of that name on
  // the record returns the owned level.
  hook.UpdateProps("Damage", table.GetCurrentProps("Damage"));

  const HookCurrentPropsData& owned = hook.GetCurrentProps("Damage");
  const HookCurrentPropsData& next = hook.GetNextProps("Damage");
  EXPECT_EQ(owned.Index, 1);
  EXPECT_EQ(owned.value, 15);
  EXPECT_FALSE(owned.IsLast);
  EXPECT_EQ(next.Index, 2);
  EXPECT_TRUE(next.IsLast);
  EXPECT_EQ(next.cost, 30);  // still the last level's price and value: a full bar
  // Value and maximum are equal here, 15 / 15.
  EXPECT_EQ(next.value / next.maxValue, 1.0f);
  // The other stats are untouched.
  EXPECT_EQ(hook.GetCurrentProps("Health").Index, 0);
  EXPECT_EQ(hook.GetNextProps("Speed").Index, 1);
}

TEST(HookData, LookupsReturnTheArrayElementsOfALoadedRecord) {
  auto table = rivo_test::MakeStatTable();
  HookData saved = table.GetStartHook();
  HookData loaded;
  engine::FromJsonText(engine::ToJsonText(saved), loaded);

  loaded.UpdateProps("Speed", table.GetCurrentProps("Speed"));
  EXPECT_EQ(loaded.currentPropsData[2].Index, 1);
  EXPECT_EQ(loaded.nextPropsData[2].Index, 2);
  // Addresses are compared because callers change the record through the returned reference; a
  // copy would lose their writes.
  EXPECT_EQ(&loaded.GetNextProps("Speed"), &loaded.nextPropsData[2]);

  // Reading again replaces the arrays; lookups follow the new elements.
  engine::FromJsonText(engine::ToJsonText(saved), loaded);
  EXPECT_EQ(loaded.GetCurrentProps("Speed").Index, 0);
  EXPECT_EQ(&loaded.GetCurrentProps("Speed"), &loaded.currentPropsData[2]);
}

TEST(HookData, ASavedRecordAdvancesAlongTheCurrentTable) {
  auto table = rivo_test::MakeStatTable();
  HookData hook = table.GetStartHook();
  // The table changes after the record was made. The owned level goes from 0 to 1 and reads 130
  // from the new rows, and the offer reads row 2. Only the maximum stays at the old 150, although
  // the new last value is 220.
  table.datas[0].propsDatas = {{0, 100}, {12, 130}, {24, 170}, {48, 220}};

  hook.UpdateProps("Health", table.GetCurrentProps("Health"));
  EXPECT_EQ(hook.GetCurrentProps("Health").value, 130);
  EXPECT_EQ(hook.GetNextProps("Health").cost, 24);
  EXPECT_EQ(hook.GetNextProps("Health").value, 170);
  EXPECT_EQ(hook.GetNextProps("Health").maxValue, 150);  // as saved
}

TEST(HookData, BadNamesShortTablesAndDamagedIndexes) {
  auto table = rivo_test::MakeStatTable();
  HookData hook = table.GetStartHook();
  EXPECT_NE(ThrownMessage([&] { hook.GetCurrentProps("Armor"); }).find("'Armor'"), std::string::npos);
  EXPECT_NE(ThrownMessage([&] { table.GetCurrentProps("Armor"); }).find("'Armor'"), std::string::npos);
  // The row passed in is valid; the throw comes from the name missing in the record.
  EXPECT_THROW(hook.UpdateProps("Armor", table.datas[0]), std::out_of_range);

  HookData twice = table.GetStartHook();
  // Damage is duplicated but Health is looked up, so a duplicate anywhere in the array is an error
  // for every name.
  twice.currentPropsData.push_back(twice.currentPropsData[1]);
  EXPECT_NE(ThrownMessage([&] { twice.GetCurrentProps("Health"); }).find("'Damage' appears twice"),
            std::string::npos);

  HookData damaged = table.GetStartHook();
  // Adding one to this index would overflow. The offer must simply count as past the end, while
  // the owned record still goes from 0 to 1 by its own index.
  damaged.nextPropsData[0].Index = INT32_MAX;
  damaged.UpdateProps("Health", table.datas[0]);
  EXPECT_TRUE(damaged.GetNextProps("Health").IsLast);
  EXPECT_EQ(damaged.GetCurrentProps("Health").Index, 1);

  // A single level leaves nothing to offer as the next one, so the start state cannot be built.
  table.datas[1].propsDatas.resize(1);
  EXPECT_NE(ThrownMessage([&] { table.GetStartHook(); }).find("'Damage' needs at least two levels"),
            std::string::npos);
}

TEST(HookData, CloneCopiesOwnedNamesIconsCostsAndValuesOnly) {
  auto table = rivo_test::MakeStatTable();
  HookData hook = table.GetStartHook();
  // Advancing first gives the source an owned index of 1, so the 0 expected in the clone shows
  // that the index is left out.
  hook.UpdateProps("Health", table.GetCurrentProps("Health"));

  HookData clone = hook.GetClone();
  ASSERT_EQ(clone.currentPropsData.size(), 3u);
  EXPECT_TRUE(clone.nextPropsData.empty());
  const HookCurrentPropsData& health = clone.currentPropsData[0];
  EXPECT_EQ(health.name, "Health");
  EXPECT_EQ(health.icon, "Sprites/Health");
  EXPECT_EQ(health.cost, 10.9f);
  EXPECT_EQ(health.value, 120);
  EXPECT_EQ(health.back, "");
  EXPECT_EQ(health.maxValue, 0);
  EXPECT_EQ(health.Index, 0);
  EXPECT_FALSE(health.IsLast);
}
