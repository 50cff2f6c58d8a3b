#pragma once
#include <cstdint>
#include <string>

#include "engine/input/Screen.h"
#include "game/services/ads/AdSdkNotification.h"
#include "game/services/ads/IAdsManager.h"

namespace VelkGames::Ads {

// The adapter for an ad-mediation SDK: the interstitial interval rule and the responses to the
// SDK's notifications. It sends the SDK no request of its own.
class MediationAdsManager final : public AdsManagerEvents {
 public:
  static constexpr float kInterstitialIntervalSeconds = 30.0f;
  static constexpr const char* kSpinCountKey = "SpinCount";

  // Ad-unit identifiers, 16 lowercase hexadecimal digits each; data files set the real ones.
  std::string bannerId = "0000000000000001";
  std::string interstitialId = "0000000000000002";
  std::string rewardedId = "0000000000000003";
  int32_t bannerHeight = 0;
  float videoDateTime = 0.0f;  // seconds since an interstitial was last allowed, or since Init
  AdCompliteHandler revardedVideoHandler;
  AdCompliteHandler videoHandler;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void Init(bool loadInterstitial, std::function<void()> complided) override;
  void IntVideo() override {}
  bool ShowVideoAds(bool add, bool forceShow = false) override;
  void ShowRevardedVideo(const std::string& showFor = "revarded", AdCompliteHandler handler = {}) override;
  void ShowVideo(AdCompliteHandler) override {}
  void ShowBanner(AdCompliteHandler) override {}
  void HideBanner() override {}

  // 150 pixels on screens wider than 720 pixels, else 100.
  int32_t GetBannerHeight() const;

  // Routes one SDK notification to its response below.
  void Respond(AdSdkNotification notification, const engine::Rect& bannerRect = {});

  void OnInitialized(const std::function<void()>& complided);
  void OnBannerInitialized() {}
  void OnBannerLoaded();
  void BannerAdLoadedEvent();
  void OnBannerShown();
  void OnBannerRectChanged(const engine::Rect& newRect);
  void OnBannerClicked();
  void OnBannerHidden();
  void OnBannerFailure();
  void OnInterstitialInitialized() {}
  void OnInterstitialLoaded();
  void OnInterstitialStart();
  void OnInterstitialComplete();
  void OnInterstitialFailure();
  void OnRewardedInitialized() {}
  void OnRewardedStart();
  void OnRewardedComplete();
  void OnRewardedCancel();
  void OnRewardedFailure();
  void InitEvents() {}
  void Clear() {}

 protected:
  void Update() override;

 private:
  void ReportBannerHeight();
};

}  // namespace VelkGames::Ads
