#include "game/characters/HookPurchase.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace VelkGames::UI {

bool HookPurchase::TryBuy(PlayerData& playerData, const HookCurrentPropsData& next, const HookUpgrateData& table) {
  if (next.IsLast) return false;
  if (!std::isfinite(next.cost) || next.cost < 0) {
    // A price that would give coins away or cannot be charged is bad configuration.
    engine::Log::Warning("upgrade of '", next.name, "' has an invalid cost ", next.cost, "; not sold");
    return false;
  }
  if (next.cost > static_cast<float>(playerData.coins)) return false;

  std::string name = next.name;  // `next` may be the very record the advance changes
  // Every lookup before any change, so an unknown stat throws with nothing half done.
  const HookPropData& levels = table.GetCurrentProps(name);
  playerData.hookData.GetCurrentProps(name);
  playerData.hookData.GetNextProps(name);
  auto charge = static_cast<int64_t>(std::trunc(next.cost));
  // The float comparison can let a cost round up past a balance near the int limit.
  int64_t balance = static_cast<int64_t>(playerData.coins) - charge;
  playerData.coins = static_cast<int32_t>(balance < 0 ? 0 : balance);
  playerData.hookData.UpdateProps(name, levels);
  return true;
}

}  // namespace VelkGames::UI
