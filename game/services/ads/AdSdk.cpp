/*
 * Holds the link from an SDK to its one listener: a later Attach replaces the earlier, and a
 * notification without a living listener is dropped.
 */
#include "game/services/ads/AdSdk.h"

#include "game/services/ads/MediationAdsManager.h"

namespace VelkGames::Ads {

void AdSdk::Attach(MediationAdsManager& manager) { listener_ = &manager; }

void AdSdk::Detach() { listener_.Reset(); }

bool AdSdk::IsAttached() const { return static_cast<bool>(listener_); }

void AdSdk::Notify(AdSdkNotification notification, const engine::Rect& bannerRect) {
  if (listener_) listener_->Respond(notification, bannerRect);
}

}  // namespace VelkGames::Ads
