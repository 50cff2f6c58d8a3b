#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config {

class PlayerConfig {
 public:
  int32_t coins = 0;  // the balance of a new player

  int32_t GetCoins() const { return coins; }

  void Fields(engine::FieldVisitor& v) { v("coins", coins); }
};

}  // namespace VelkGames::Config
