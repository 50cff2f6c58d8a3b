#pragma once
#include <cstdint>

#include "game/core/KeyGiftData.h"
#include "game/core/config/KeyItemOut.h"

namespace VelkGames::Config {

// One kind of key gift. Gift kinds are code types; the game ships none.
class KeyGiftItem {
 public:
  virtual ~KeyGiftItem() = default;
  // How many chances this gift gets in a draw for the given data.
  virtual int32_t GetQuantity(const KeyGiftData& data) = 0;
  // Grants the gift and fills what to show.
  virtual bool OnGetItem(KeyGiftData& data, KeyItemOut& keyItemOut) = 0;
};

}  // namespace VelkGames::Config
