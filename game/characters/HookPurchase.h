#pragma once
#include "game/characters/HookCurrentPropsData.h"
#include "game/characters/HookUpgrateData.h"
#include "game/core/PlayerData.h"

namespace VelkGames::UI {

// Buying the next level of a stat with coins.
class HookPurchase {
 public:
  // `next` is the stat's next-level record. Refused, changing nothing, when the stat is fully
  // upgraded or costs more than the balance (compared as floats). Otherwise the balance drops
  // by the cost truncated toward zero and the stat advances along `table`'s current levels.
  static bool TryBuy(PlayerData& playerData, const HookCurrentPropsData& next, const HookUpgrateData& table);
};

}  // namespace VelkGames::UI
