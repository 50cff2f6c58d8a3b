/*
 * Plays the SDK's part without showing ads, writing each call to the analytics journal with the
 * world's time. Without a journal the recording is skipped, but the call still takes effect.
 */
#include "game/services/ads/LocalAdSdk.h"

#include <string>

#include "engine/core/World.h"
#include "game/services/analytics/AnalyticsJournal.h"

namespace VelkGames::Ads {

void LocalAdSdk::Attach(MediationAdsManager& manager) {
  AdSdk::Attach(manager);
  Record("ads.Attach");
}

void LocalAdSdk::Detach() {
  AdSdk::Detach();
  Record("ads.Detach");
}

void LocalAdSdk::Deliver(AdSdkNotification notification, const engine::Rect& bannerRect) {
  // Recorded before delivery, so the entry precedes whatever the manager does in reply, and exists
  // even with nobody attached.
  Record("ads." + std::string(AdSdkNotificationName(notification)));
  Notify(notification, bannerRect);
}

void LocalAdSdk::Record(const std::string& call) {
  if (auto* journal = world_.GetSystem<Analytics::AnalyticsJournal>()) {
    journal->Append(call, {}, world_.GetTime().time);
  }
}

}  // namespace VelkGames::Ads
