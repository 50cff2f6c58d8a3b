/*
 * Passes start-up and events to the set providers in list order, and supplies the identity that
 * IAnalyticsManager::Init copies into its parameters. Identity values are read from the key-value
 * store, or made and saved on first use.
 */
#include "game/services/analytics/IAnalyticsManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"

namespace VelkGames::Analytics {

void AnalyticsManagerBase::InitProviders() {
  engine::Log::Info("Init Analytics");
  for (auto& provider : providers) {
    if (provider) provider->Init();
  }
}

void AnalyticsManagerBase::SendEvents(const std::string& eventName, const EventParams& eventsDictionary) {
  for (auto& provider : providers) {
    if (provider) provider->SendEvents(eventName, eventsDictionary);
  }
}

// Without a store nothing is remembered, so a further call draws a new id.
std::string AnalyticsManagerBase::GetUserId() {
  auto* store = GetWorld().GetSystem<engine::KeyValueStore>();
  if (store && store->HasKey(kUserIdKey)) return store->GetString(kUserIdKey);
  std::string id;
  // The id is built as text, so leading zeros stay: it is always eight characters long.
  for (int i = 0; i < 8; ++i) id += static_cast<char>('0' + GetWorld().GetRandom().Range(0, 10));
  if (store) store->SetString(kUserIdKey, id);
  return id;
}

TimeSpanData AnalyticsManagerBase::GetUserCreated() {
  auto* store = GetWorld().GetSystem<engine::KeyValueStore>();
  if (store && store->HasKey(kUserCreatedKey)) {
    TimeSpanData stored;
    try {
      engine::FromJsonText(store->GetString(kUserCreatedKey), stored);
      return stored;
    } catch (const engine::DataError& error) {
      engine::Log::Warning("stored '", kUserCreatedKey, "' is unreadable (", error.what(), "); kept aside, starting it again today");
      // The unreadable text is copied to "UserCreated2.corrupt" before the code below overwrites
      // the original key with today's date.
      store->SetString(std::string(kUserCreatedKey) + ".corrupt", store->GetString(kUserCreatedKey));
    }
  }
  // system_clock counts in UTC, so flooring to days gives the UTC date whatever the device's time
  // zone.
  auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  TimeSpanData created{static_cast<int32_t>(today.year()), static_cast<int32_t>(unsigned(today.month())),
                       static_cast<int32_t>(unsigned(today.day()))};
  if (store) store->SetString(kUserCreatedKey, engine::ToJsonText(created));
  return created;
}

}  // namespace VelkGames::Analytics
