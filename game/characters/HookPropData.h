#pragma once
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "game/characters/ModifPropsData.h"

namespace VelkGames::UI {

// The level table of one stat. Images are sprite asset paths, so saved records name the same
// images as the configuration does.
struct HookPropData {
  std::string name;
  std::string icon;
  std::string back;
  std::vector<ModifPropsData> propsDatas;  // element 0 is where every new player starts

  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("icon", icon);
    v("back", back);
    v("propsDatas", propsDatas);
  }
};

}  // namespace VelkGames::UI
