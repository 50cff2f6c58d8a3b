#pragma once
#include "game/core/PlayerData.h"

namespace VelkGames {

// What key gifts are drawn and granted for; never saved.
struct KeyGiftData {
  PlayerData* playerData = nullptr;
};

}  // namespace VelkGames
