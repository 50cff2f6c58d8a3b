#pragma once
#include "game/characters/HookUpgrateData.h"

namespace rivo_test {

// Health has three levels (one priced 10.9), Damage exactly two, Speed four.
inline VelkGames::UI::HookUpgrateData MakeStatTable() {
  using VelkGames::UI::HookPropData;
  VelkGames::UI::HookUpgrateData table;
  table.datas = {
      HookPropData{"Health", "Sprites/Health", "Sprites/CardRed", {{0, 100}, {10.9f, 120}, {25, 150}}},
      HookPropData{"Damage", "Sprites/Damage", "Sprites/CardBlue", {{0, 10}, {30, 15}}},
      HookPropData{"Speed", "Sprites/Speed", "Sprites/CardGreen", {{0, 1}, {20, 1.1f}, {40, 1.25f}, {80, 1.5f}}},
  };
  return table;
}

}  // namespace rivo_test
