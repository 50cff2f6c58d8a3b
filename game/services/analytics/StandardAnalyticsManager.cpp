/*
 * Builds the level, banner and video-ad events and sends them to the providers. Events share the
 * default parameters, taken from the current record at the time of the call, so coins and level
 * number must be set before reporting. Level starts and ends also reach the providers through
 * their own level callbacks, after the matching event.
 */
#include "game/services/analytics/StandardAnalyticsManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace VelkGames::Analytics {

std::string LevelText(int32_t levelNumber) {
  // Fits the longest int32_t, -2147483648: 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%02d", levelNumber);
  return text;
}

std::string FormatDay(const TimeSpanData& day) {
  char text[16];
  // A four-digit year takes 10 characters; snprintf cuts off anything beyond the buffer.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day.day, day.month, day.year);
  return text;
}

void StandardAnalyticsManager::Init() { IAnalyticsManager<StandardParams>::Init(); }

void StandardAnalyticsManager::Fields(engine::FieldVisitor& v) {
  AnalyticsManagerBase::Fields(v);
  v("analyticsConfig", analyticsConfig);
  v("startTime", startTime);
}

const AnalyticsConfig& StandardAnalyticsManager::Config() const {
  // Used when no asset is set; static, so the returned reference stays valid.
  static const AnalyticsConfig defaults;
  const AnalyticsConfig* config = analyticsConfig.Get();
  return config ? *config : defaults;
}

// Adds to a map that may already hold entries, and throws if one of them has a name used here.
void StandardAnalyticsManager::AddDefaultParams(EventParams& map) {
  const AnalyticsConfig& config = Config();
  StandardParams& params = GetParams();
  map.Add(config.GetUserIdName(), params.userId);
  map.Add(config.GetUserCreatedName(), FormatDay(params.userCreated));
  map.Add(config.GetUserCoinsName(), params.coins);
  map.Add(config.GetLevelNumberName(), params.levelNumber);
  auto* device = GetWorld().GetSystem<engine::Device>();
  // This name is fixed in code, so no configured name may be "app_version".
  map.Add("app_version", device ? device->GetAppVersion() : std::string(RIVO_VERSION));
}

EventParams StandardAnalyticsManager::GetDefaultParams() {
  EventParams map;
  AddDefaultParams(map);
  return map;
}

void StandardAnalyticsManager::OnLevelStart() {
  // Whole seconds of game time, rounded down: 12.9 gives 12.
  startTime = static_cast<int32_t>(std::floor(GetWorld().GetTime().time));
  SendEvents(Config().GetStartName(), GetDefaultParams());
  // Provider callbacks get the level as text, "03" for level 3, while the event carries the number
  // 3.
  std::string level = LevelText(GetParams().levelNumber);
  ForEachProvider([&](IAnalyticsProvider& p) { p.OnLevelStart(level); });
}

void StandardAnalyticsManager::OnLevelFinish(bool win) {
  const AnalyticsConfig& config = Config();
  const std::string level = LevelText(GetParams().levelNumber);
  // The score given to providers is the coin count in the record.
  const auto score = static_cast<float>(GetParams().coins);
  // With this on, a win sends the finish event, OnLevelFinish, the win event and OnLevelWin, in
  // that order; the general report always comes before the specific one.
  if (config.GetIsWinLose()) {
    EventParams map = GetDefaultParams();
    if (win) {
      map.Add(config.GetWinName(), config.GetWinResult());
    } else {
      map.Add(config.GetLoseName(), config.GetLoseResult());
    }
    SendEvents(config.GetFinishName(), map);
    ForEachProvider([&](IAnalyticsProvider& p) { p.OnLevelFinish(win, score, level); });
  }
  if (win) {
    SendEvents(config.GetWinName(), GetDefaultParams());
    ForEachProvider([&](IAnalyticsProvider& p) { p.OnLevelWin(score, level); });
  } else {
    SendEvents(config.GetLoseName(), GetDefaultParams());
    ForEachProvider([&](IAnalyticsProvider& p) { p.OnLevelFail(score, level); });
  }
}

void StandardAnalyticsManager::OnBannerCliked() { SendEvents(Config().GetBannerClikedName(), GetDefaultParams()); }

void StandardAnalyticsManager::OnVideoAdAction(AdEvent eventName, AdType type, const std::string& placement,
                                               AdResult result) {
  const AnalyticsConfig& config = Config();
  // The ad's own parameters go in first, so they precede the defaults in the written line.
  EventParams map;
  map.Add(config.GetAdTypeName(), NameOf(type));
  map.Add(config.GetPlacementName(), placement.empty() ? config.GetEmptyPlacementName() : placement);
  map.Add(config.GetResultName(), NameOf(result));
  auto* device = GetWorld().GetSystem<engine::Device>();
  // Without a device the connection is reported as false.
  map.Add(config.GetConnectionName(), device && device->IsNetworkReachable());
  AddDefaultParams(map);
  SendEvents(NameOf(eventName), map);
}

void StandardAnalyticsManager::OnGameplayAction(const std::string& eventName) {
  SendEvents(eventName, GetDefaultParams());
}

}  // namespace VelkGames::Analytics
