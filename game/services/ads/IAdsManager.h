/*
 * Defines what the game can ask of an ads manager and how it hears back. Requests go through the
 * virtual methods, and answers come through an optional handler per request or through events open
 * to any subscriber. Concrete managers derive from AdsManagerEvents, which supplies the event
 * storage, and implement the requests themselves. The banner height is the one piece of state
 * shared between managers.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/Asset.h"
#include "game/core/config/AdsConfig.h"

namespace VelkGames::Ads {

// The outcome handed to a request's handler. The mediation manager reports Skipped for a cancelled
// rewarded video and Error for a failed ad.
enum class AdCompliteType : int32_t { Success = 0, Skipped = 1, Error = 2 };

using AdCompliteHandler = std::function<void(AdCompliteType compliteType, const std::string& placement)>;

// The ads service contract. The banner height is class-wide: every panel that leaves room for
// the banner follows it, whichever manager reports it.
class IAdsManager : public engine::Behaviour {
 public:
  engine::Asset<Config::AdsConfig> adsConfig;

  // An override has to call this one as well, or adsConfig is no longer visited with the other
  // fields.
  void Fields(engine::FieldVisitor& v) override { v("adsConfig", adsConfig); }

  static int32_t GetBannerHeight() { return bannerHeight_; }
  // Stores the height silently; BannerChanged is the way to store it and tell the subscribers.
  static void SetBannerHeight(int32_t height) { bannerHeight_ = height; }
  static engine::Event<int32_t>& OnBannerChanged() { return onBannerChanged_; }

  // These accessors raise nothing themselves. They return a reference to the event, so the same
  // call serves to subscribe and, in a manager, to raise.
  virtual engine::Event<>& OnBunnerClicked() = 0;
  virtual engine::Event<>& OnInterstitalShown() = 0;
  virtual engine::Event<const std::string&>& OnInterstitalStarted() = 0;
  virtual engine::Event<>& OnInterstitalCanceled() = 0;
  virtual engine::Event<>& OnRewardedLoaded() = 0;
  virtual engine::Event<const std::string&>& OnRewardedStarted() = 0;
  virtual engine::Event<const std::string&>& OnRewardedCanceled() = 0;
  virtual engine::Event<const std::string&>& OnRewardedShown() = 0;
  virtual engine::Event<const std::string&, const std::string&>& OnRewardedVideoAvailable() = 0;
  virtual engine::Event<const std::string&, const std::string&>& OnInterstitialAvailable() = 0;

  virtual void Init(bool loadInterstitial, std::function<void()> complided) = 0;
  virtual void IntVideo() = 0;
  // A default argument is taken from the static type of the call, so an override that declares
  // other defaults would behave differently when called through IAdsManager.
  virtual bool ShowVideoAds(bool add, bool forceShow = false) = 0;
  // The handler may be left out and is then an empty function, which throws when called, so an
  // implementation has to test it first.
  virtual void ShowRevardedVideo(const std::string& showFor, AdCompliteHandler handler = {}) = 0;
  virtual void ShowVideo(AdCompliteHandler handler = {}) = 0;
  virtual void ShowBanner(AdCompliteHandler handler = {}) = 0;
  virtual void HideBanner() = 0;

  // Stores the height before telling anyone, so subscribers read the new value.
  void BannerChanged(int32_t height) {
    bannerHeight_ = height;
    onBannerChanged_.Raise(height);
  }

 private:
  // Static, so the height and its subscriptions belong to no single manager and outlast each of
  // them; inline lets the header define them once for the whole program.
  static inline int32_t bannerHeight_ = 0;
  static inline engine::Event<int32_t> onBannerChanged_;
};

// Keeps its ten events as plain multicast callbacks.
class AdsManagerEvents : public IAdsManager {
 public:
  // Returns the stored event itself, not a copy, so that what subscribers add is what a later
  // Raise reaches.
  engine::Event<>& OnBunnerClicked() override { return onBunnerClicked_; }
  engine::Event<>& OnInterstitalShown() override { return onInterstitalShown_; }
  engine::Event<const std::string&>& OnInterstitalStarted() override { return onInterstitalStarted_; }
  engine::Event<>& OnInterstitalCanceled() override { return onInterstitalCanceled_; }
  engine::Event<>& OnRewardedLoaded() override { return onRewardedLoaded_; }
  engine::Event<const std::string&>& OnRewardedStarted() override { return onRewardedStarted_; }
  engine::Event<const std::string&>& OnRewardedCanceled() override { return onRewardedCanceled_; }
  engine::Event<const std::string&>& OnRewardedShown() override { return onRewardedShown_; }
  engine::Event<const std::string&, const std::string&>& OnRewardedVideoAvailable() override {
    return onRewardedVideoAvailable_;
  }
  engine::Event<const std::string&, const std::string&>& OnInterstitialAvailable() override {
    return onInterstitialAvailable_;
  }

 private:
  // Unlike the banner event, these belong to one manager: a subscriber to one instance hears
  // nothing from another.
  engine::Event<> onBunnerClicked_;
  engine::Event<> onInterstitalShown_;
  engine::Event<const std::string&> onInterstitalStarted_;
  engine::Event<> onInterstitalCanceled_;
  engine::Event<> onRewardedLoaded_;
  engine::Event<const std::string&> onRewardedStarted_;
  engine::Event<const std::string&> onRewardedCanceled_;
  engine::Event<const std::string&> onRewardedShown_;
  engine::Event<const std::string&, const std::string&> onRewardedVideoAvailable_;
  engine::Event<const std::string&, const std::string&> onInterstitialAvailable_;
};

}  // namespace VelkGames::Ads
