#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config {

// Vibration lengths in milliseconds.
class VibrateConfig {
 public:
  int32_t lightClicks = 0;
  int32_t defaultClicks = 0;  // when the hero takes damage
  int32_t strongClicks = 0;

  void Fields(engine::FieldVisitor& v) {
    v("lightClicks", lightClicks);
    v("defaultClicks", defaultClicks);
    v("strongClicks", strongClicks);
  }
};

}  // namespace VelkGames::Config
