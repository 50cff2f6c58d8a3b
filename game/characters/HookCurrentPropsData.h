#pragma once
#include <cstdint>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

// One stat at one level, as the player owns it or can buy it next.
struct HookCurrentPropsData {
  std::string name;
  std::string icon;
  std::string back;
  float cost = 0;
  float value = 0;
  float maxValue = 0;  // the table's last value when this record was made; never refreshed
  int32_t Index = 0;   // into the stat's propsDatas
  bool IsLast = false;  // an advance ran past the table's last level

  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("icon", icon);
    v("back", back);
    v("cost", cost);
    v("value", value);
    v("maxValue", maxValue);
    v("Index", Index);
    v("IsLast", IsLast);
  }
};

}  // namespace VelkGames::UI
