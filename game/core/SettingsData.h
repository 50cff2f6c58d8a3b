#pragma once
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// Saved under "SettingsKey".
struct SettingsData {
  bool vibrationIsOn = false;
  bool soundIsOn = false;
  bool musicIsOn = false;
  std::string nikname;      // display name; stored only
  std::string countryName;  // stored only

  void Fields(engine::FieldVisitor& v) {
    v("vibrationIsOn", vibrationIsOn);
    v("soundIsOn", soundIsOn);
    v("musicIsOn", musicIsOn);
    v("nikname", nikname);
    v("countryName", countryName);
  }
};

}  // namespace VelkGames
