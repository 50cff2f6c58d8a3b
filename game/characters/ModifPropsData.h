#pragma once
#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

// One level of one stat.
struct ModifPropsData {
  float cost = 0;   // coins
  float value = 0;  // the stat at this level

  void Fields(engine::FieldVisitor& v) {
    v("cost", cost);
    v("value", value);
  }
};

}  // namespace VelkGames::UI
