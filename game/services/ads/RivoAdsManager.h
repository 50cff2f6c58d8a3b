#pragma once
#include "game/services/ads/IAdsManager.h"

// The game's ads manager. The game requests no ads: requests do nothing and call no handler,
// and an interstitial is always allowed.
class RivoAdsManager final : public VelkGames::Ads::AdsManagerEvents {
 public:
  void Init(bool, std::function<void()>) override {}
  void IntVideo() override {}
  bool ShowVideoAds(bool, bool = false) override { return true; }
  void ShowRevardedVideo(const std::string&, VelkGames::Ads::AdCompliteHandler = {}) override {}
  void ShowVideo(VelkGames::Ads::AdCompliteHandler = {}) override {}
  void ShowBanner(VelkGames::Ads::AdCompliteHandler = {}) override {}
  void HideBanner() override {}
};
