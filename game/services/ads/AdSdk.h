#pragma once
#include "engine/input/Screen.h"
#include "engine/core/Ref.h"
#include "game/services/ads/AdSdkNotification.h"

namespace VelkGames::Ads {

class MediationAdsManager;

// The ad-mediation SDK as the game sees it: it delivers notifications to the one mediation
// manager attached to it. A platform build implements it over the real SDK; desktop and
// headless builds use LocalAdSdk.
class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void Attach(MediationAdsManager& manager);
  virtual void Detach();
  bool IsAttached() const;

 protected:
  // Hands a notification to the attached manager, if it still exists.
  void Notify(AdSdkNotification notification, const engine::Rect& bannerRect = {});

 private:
  engine::Ref<MediationAdsManager> listener_;
};

}  // namespace VelkGames::Ads
