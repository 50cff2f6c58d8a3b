/*
 * Turns the SDK's notifications into ad events, handler calls and banner heights, and decides when
 * an interstitial is due. Notifications enter through Respond, which passes each value to its own
 * small method. A request's handler is stored first and answered later by the notification that
 * ends the ad. The interstitial decision rests on a timer advanced every frame and a count kept in
 * the key-value store.
 */
#include "game/services/ads/MediationAdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Screen.h"
#include "engine/storage/KeyValueStore.h"

namespace VelkGames::Ads {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Shortest round-trip text, whole numbers without a ".0".
std::string FloatText(float value) {
  // 12.0 is dumped as "12.0" and cut to "12", while 0.5 stays whole. The size test keeps size() -
  // 2 from wrapping on a shorter text.
  std::string text = engine::FloatToJson(value).dump();
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

bool IsAdUnitId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Tests for an empty function, since calling one throws. Both interstitial and rewarded outcomes
// pass the placement "reward".
void CallHandler(const AdCompliteHandler& handler, AdCompliteType type) {
  if (handler) handler(type, "reward");
}

}  // namespace

void MediationAdsManager::Fields(engine::FieldVisitor& v) {
  AdsManagerEvents::Fields(v);
  v("bannerId", bannerId);
  v("interstitialId", interstitialId);
  v("rewardedId", rewardedId);
}

void MediationAdsManager::Awake() {
  // The pairs hold pointers, so the ids are read in place. A malformed id is only logged; the
  // manager carries on.
  for (const auto& [name, id] : {std::pair{"bannerId", &bannerId}, std::pair{"interstitialId", &interstitialId},
                                 std::pair{"rewardedId", &rewardedId}}) {
    if (!IsAdUnitId(*id)) {
      engine::Log::Warning("MediationAdsManager ", name, " \"", *id, "\" is not 16 lowercase hexadecimal digits");
    }
  }
}

void MediationAdsManager::Update() { videoDateTime += GetTime().deltaTime; }

// Restarts the timer, so the full interval has to pass before an unforced interstitial.
void MediationAdsManager::Init(bool, std::function<void()>) { videoDateTime = 0.0f; }

bool MediationAdsManager::ShowVideoAds(bool add, bool forceShow) {
  engine::Log::Info("ShowVideoAds videoDateTime ", FloatText(videoDateTime), " add ", BoolText(add),
                    " forceShow ", BoolText(forceShow));
  // Runs before the count is touched, so a call inside the interval is not counted even when add
  // is true. forceShow lifts only this wait, not the threshold below.
  if (videoDateTime < kInterstitialIntervalSeconds && !forceShow) return false;
  engine::KeyValueStore* store = GetWorld().GetSystem<engine::KeyValueStore>();
  int32_t count = store ? store->GetInt(kSpinCountKey, 0) : 0;
  if (add) {
    // Counted and saved before the threshold test, so a refused call still adds one. With a
    // threshold of 3 and 2 stored, add makes 3 and passes; without add, 2 is refused. With no
    // store the count is at most 1.
    ++count;
    if (store) {
      store->SetInt(kSpinCountKey, count);
      store->Save();
    }
  }
  // Without a configuration there is no threshold to reach: no interstitial.
  if (!adsConfig || count < adsConfig->GetAdsShowLevelsCount()) return false;
  // Only a granted interstitial restarts the wait; a refusal leaves the elapsed time as it is.
  videoDateTime = 0.0f;
  return true;
}

void MediationAdsManager::ShowRevardedVideo(const std::string&, AdCompliteHandler handler) {
  // Replaces the handler of an earlier request, even with an empty one. The rewarded complete,
  // cancel and failure notifications call it.
  revardedVideoHandler = std::move(handler);
}

// Works the height out afresh from the screen, and hides the static method of the same name in
// IAdsManager, which returns the last height announced.
int32_t MediationAdsManager::GetBannerHeight() const {
  const engine::Screen* screen = GetWorld().GetSystem<engine::Screen>();
  const int width = screen ? screen->GetWidth() : engine::Screen().GetWidth();
  // The limit is exclusive: a width of 720 gives 100, and 721 gives 150.
  return width > 720 ? 150 : 100;
}

void MediationAdsManager::Respond(AdSdkNotification notification, const engine::Rect& bannerRect) {
  switch (notification) {
    // The empty callback makes OnInitialized do nothing here.
    case AdSdkNotification::Initialized: return OnInitialized({});
    case AdSdkNotification::BannerInitialized: return OnBannerInitialized();
    case AdSdkNotification::BannerLoaded: return OnBannerLoaded();
    case AdSdkNotification::BannerAdLoaded: return BannerAdLoadedEvent();
    case AdSdkNotification::BannerShown: return OnBannerShown();
    case AdSdkNotification::BannerRectChanged: return OnBannerRectChanged(bannerRect);
    case AdSdkNotification::BannerClicked: return OnBannerClicked();
    case AdSdkNotification::BannerHidden: return OnBannerHidden();
    case AdSdkNotification::BannerFailure: return OnBannerFailure();
    case AdSdkNotification::InterstitialInitialized: return OnInterstitialInitialized();
    case AdSdkNotification::InterstitialLoaded: return OnInterstitialLoaded();
    case AdSdkNotification::InterstitialStart: return OnInterstitialStart();
    case AdSdkNotification::InterstitialComplete: return OnInterstitialComplete();
    case AdSdkNotification::InterstitialFailure: return OnInterstitialFailure();
    case AdSdkNotification::RewardedInitialized: return OnRewardedInitialized();
    case AdSdkNotification::RewardedStart: return OnRewardedStart();
    case AdSdkNotification::RewardedComplete: return OnRewardedComplete();
    case AdSdkNotification::RewardedCancel: return OnRewardedCancel();
    case AdSdkNotification::RewardedFailure: return OnRewardedFailure();
  }
}

void MediationAdsManager::OnInitialized(const std::function<void()>& complided) {
  if (complided) complided();
}

void MediationAdsManager::OnBannerLoaded() { ShowBanner({}); }

void MediationAdsManager::BannerAdLoadedEvent() { ReportBannerHeight(); }

void MediationAdsManager::OnBannerShown() {
  engine::Log::Info("OnBannerShown");
  ReportBannerHeight();
}

// The SDK's rectangle is not trusted for the height: the fixed rule is.
void MediationAdsManager::OnBannerRectChanged(const engine::Rect&) { ReportBannerHeight(); }

void MediationAdsManager::OnBannerClicked() { OnBunnerClicked().Raise(); }

// A height of 0 tells the panels that no room is needed for a banner any more.
void MediationAdsManager::OnBannerHidden() { BannerChanged(0); }

void MediationAdsManager::OnBannerFailure() {
  engine::Log::Info("OnBannerFailure");
  BannerChanged(0);
}

void MediationAdsManager::OnInterstitialLoaded() { engine::Log::Info("OnInterstitialLoaded"); }

// The event named Shown is raised when the interstitial starts, and the one named Canceled when it
// completes.
void MediationAdsManager::OnInterstitialStart() { OnInterstitalShown().Raise(); }

void MediationAdsManager::OnInterstitialComplete() {
  // Subscribers hear of the end before the handler runs; OnRewardedComplete does it the other way
  // round.
  OnInterstitalCanceled().Raise();
  CallHandler(videoHandler, AdCompliteType::Success);
}

void MediationAdsManager::OnInterstitialFailure() { CallHandler(videoHandler, AdCompliteType::Error); }

void MediationAdsManager::OnRewardedStart() { OnRewardedStarted().Raise("reward"); }

void MediationAdsManager::OnRewardedComplete() {
  CallHandler(revardedVideoHandler, AdCompliteType::Success);
  OnRewardedShown().Raise("reward");
}

void MediationAdsManager::OnRewardedCancel() { CallHandler(revardedVideoHandler, AdCompliteType::Skipped); }

void MediationAdsManager::OnRewardedFailure() { CallHandler(revardedVideoHandler, AdCompliteType::Error); }

void MediationAdsManager::ReportBannerHeight() {
  // The local copy is set before the shared height is announced, so a subscriber finds both
  // already updated.
  bannerHeight = GetBannerHeight();
  BannerChanged(bannerHeight);
}

}  // namespace VelkGames::Ads
