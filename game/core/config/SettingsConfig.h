/*
 * Holds the address of the privacy policy, which stays empty until a visitor fills it in.
 */
#pragma once
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Settings {

class SettingsConfig {
 public:
  std::string privacyPolicyURL;  // opened by the privacy-policy button

  const std::string& GetPrivacyPolicyURL() const { return privacyPolicyURL; }

  void Fields(engine::FieldVisitor& v) { v("privacyPolicyURL", privacyPolicyURL); }
};

}  // namespace VelkGames::Settings
