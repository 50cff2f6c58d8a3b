/*
 * Carries the outcome of a level to the listeners of its events.
 */
#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// The outcome of one level; not saved.
struct LevelResult {
  bool win = false;
  int32_t gameTime = 0;
  int32_t coins = 0;
  int32_t stars = 0;
  // Raised once for each enemy found gone; the finish compares it with allEnemy to decide whether
  // the level is passed.
  int32_t killedEnemies = 0;
  int32_t allEnemy = 0;

  void Fields(engine::FieldVisitor& v) {
    v("win", win);
    v("gameTime", gameTime);
    v("coins", coins);
    v("stars", stars);
    v("killedEnemies", killedEnemies);
    v("allEnemy", allEnemy);
  }
};

}  // namespace VelkGames
