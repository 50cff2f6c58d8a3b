#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config {

class AdsConfig {
 public:
  // Interstitials are allowed once the ads manager's "SpinCount" reaches this.
  int32_t adsShowLevelsCount = 0;

  int32_t GetAdsShowLevelsCount() const { return adsShowLevelsCount; }

  void Fields(engine::FieldVisitor& v) { v("adsShowLevelsCount", adsShowLevelsCount); }
};

}  // namespace VelkGames::Config
