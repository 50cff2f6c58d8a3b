#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "game/characters/HookData.h"

namespace VelkGames {

class PlayerData;

using PlayerDataUpdateHandler = std::function<void(PlayerData& playerData, bool save)>;

// Saved under "PlayerData": coins and upgrade progress.
class PlayerData {
 public:
  int32_t coins = 0;
  int32_t keys = 0;  // nothing in the game's flow changes it
  UI::HookData hookData;

  // Not saved. The game manager's subscriber refreshes the hub and saves when asked to.
  engine::Event<PlayerData&, bool> OnPlayerDataUpdated;

  // How every Part saves the player record; with no subscriber nothing happens.
  void Update(bool save = true) { OnPlayerDataUpdated.Raise(*this, save); }

  void Fields(engine::FieldVisitor& v) {
    v("coins", coins);
    v("keys", keys);
    v("hookData", hookData);
  }
};

}  // namespace VelkGames
