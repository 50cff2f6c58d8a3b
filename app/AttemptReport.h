#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace rivo {

// What the built-in player reports about one level attempt, one JSON line each.
struct AttemptReport {
  int32_t attempt = 0;        // 1-based
  int32_t level = 0;          // the number the start screen showed; 0 when it never showed one
  bool win = false;
  int32_t killedEnemies = 0;
  int32_t allEnemy = 0;
  float health = 0.0f;        // the hero's health as the level ended; at or below 0 when it died
  int32_t coins = 0;          // the coins label on the next start screen, or at exit for the last attempt
  std::vector<std::string> upgrades;  // stats bought on this attempt's start screen, in order
  float gameTime = 0.0f;      // game seconds from the play tap to the win or lose screen
  int32_t frames = 0;         // frames of the whole attempt, from its scene's first frame
  bool timeout = false;       // ended as stuck

  void Fields(engine::FieldVisitor& v) {
    v("attempt", attempt);
    v("level", level);
    v("win", win);
    v("killedEnemies", killedEnemies);
    v("allEnemy", allEnemy);
    v("health", health);
    v("coins", coins);
    v("upgrades", upgrades);
    v("gameTime", gameTime);
    v("frames", frames);
    v("timeout", timeout);
  }

  std::string ToLine() { return engine::ToJsonText(*this); }  // one line, no newline
};

}  // namespace rivo
