#pragma once
#include "game/services/ads/AdSdk.h"

namespace engine {
class World;
}

namespace VelkGames::Ads {

// The SDK stand-in of desktop and headless builds: it shows no ad, and journals every call and
// every notification it delivers, so a run or a test can read what the ads layer was told.
class LocalAdSdk final : public AdSdk {
 public:
  explicit LocalAdSdk(engine::World& world) : world_(world) {}

  void Attach(MediationAdsManager& manager) override;
  void Detach() override;
  // Answers as the real SDK would with this notification.
  void Deliver(AdSdkNotification notification, const engine::Rect& bannerRect = {});

 private:
  void Record(const std::string& call);

  engine::World& world_;
};

}  // namespace VelkGames::Ads
