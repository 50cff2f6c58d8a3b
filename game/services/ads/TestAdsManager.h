/*
 * Answers ad requests without showing anything: the three show calls run their handler through
 * Complete before they return, and ShowVideoAds always allows the interstitial.
 */
#pragma once
#include "game/services/ads/IAdsManager.h"

namespace VelkGames::Ads {

// For tests and builds without ads: every request completes at once with success.
class TestAdsManager final : public AdsManagerEvents {
 public:
  void Init(bool, std::function<void()>) override {}
  void IntVideo() override {}
  bool ShowVideoAds(bool, bool = false) override { return true; }
  void ShowRevardedVideo(const std::string& = "reward", AdCompliteHandler handler = {}) override { Complete(handler); }
  void ShowVideo(AdCompliteHandler handler = {}) override { Complete(handler); }
  void ShowBanner(AdCompliteHandler handler = {}) override { Complete(handler); }
  void HideBanner() override {}

 private:
  static void Complete(const AdCompliteHandler& handler) {
    // Handlers default to empty, so one is called only when set. The second argument is "reward"
    // whatever the caller passed as showFor.
    if (handler) handler(AdCompliteType::Success, "reward");
  }
};

}  // namespace VelkGames::Ads
