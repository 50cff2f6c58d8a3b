/*
 * Declares the manager that game code calls to report levels and ads; it adds configured names to
 * the provider list and parameter record it inherits.
 */
#pragma once
#include <string>

#include "game/services/analytics/AnalyticsConfig.h"
#include "game/services/analytics/AnalyticsEnums.h"
#include "engine/data/Asset.h"
#include "game/services/analytics/IAnalyticsManager.h"

namespace VelkGames::Analytics {

// Builds the level and advertising events from the configured names and the parameter record.
class StandardAnalyticsManager final : public IAnalyticsManager<StandardParams> {
 public:
  // Replaces the parameter record: coins and level set earlier are lost, and references from
  // GetParams no longer hold.
  void Init() override;
  virtual void AddDefaultParams(EventParams& map);
  // Returns a new map on each call, so a caller can add its own entries.
  virtual EventParams GetDefaultParams();

  void OnLevelStart();
  void OnLevelFinish(bool win);
  void OnBannerCliked();
  void OnVideoAdAction(AdEvent eventName, AdType type, const std::string& placement, AdResult result);
  void OnGameplayAction(const std::string& eventName);

  void Fields(engine::FieldVisitor& v) override;

  engine::Asset<AnalyticsConfig> analyticsConfig;
  int32_t startTime = 0;

 private:
  // Falls back to the built-in names when analyticsConfig is empty.
  const AnalyticsConfig& Config() const;
  template <class F>
  void ForEachProvider(F&& call) {
    // Unset provider references are skipped, as in SendEvents.
    for (auto& provider : providers) {
      if (provider) call(*provider);
    }
  }
};

// At least two digits: 3 gives "03", 12 gives "12".
std::string LevelText(int32_t levelNumber);
// "dd/MM/yyyy"
std::string FormatDay(const TimeSpanData& day);

}  // namespace VelkGames::Analytics
