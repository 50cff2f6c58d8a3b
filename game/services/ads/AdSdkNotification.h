/*
 * Defines the vocabulary between an ad SDK and the mediation manager, with a list for walking
 * through every value and a function for its text. A new value has to be added to the enum, the
 * list, the name switch and MediationAdsManager::Respond together.
 */
#pragma once
#include <string_view>

namespace VelkGames::Ads {

// What an ad-mediation SDK tells the game, one value per SDK callback.
enum class AdSdkNotification {
  Initialized,
  BannerInitialized,
  BannerLoaded,
  BannerAdLoaded,
  BannerShown,
  // The one value for which Respond passes the banner rectangle on.
  BannerRectChanged,
  BannerClicked,
  BannerHidden,
  BannerFailure,
  InterstitialInitialized,
  InterstitialLoaded,
  InterstitialStart,
  InterstitialComplete,
  InterstitialFailure,
  RewardedInitialized,
  RewardedStart,
  RewardedComplete,
  RewardedCancel,
  RewardedFailure,
};

// Kept by hand in the order of the enum, so an index equals the value it holds: entry 5 is
// BannerRectChanged.
inline constexpr AdSdkNotification kAllAdSdkNotifications[] = {
    AdSdkNotification::Initialized,          AdSdkNotification::BannerInitialized,
    AdSdkNotification::BannerLoaded,         AdSdkNotification::BannerAdLoaded,
    AdSdkNotification::BannerShown,          AdSdkNotification::BannerRectChanged,
    AdSdkNotification::BannerClicked,        AdSdkNotification::BannerHidden,
    AdSdkNotification::BannerFailure,        AdSdkNotification::InterstitialInitialized,
    AdSdkNotification::InterstitialLoaded,   AdSdkNotification::InterstitialStart,
    AdSdkNotification::InterstitialComplete, AdSdkNotification::InterstitialFailure,
    AdSdkNotification::RewardedInitialized,  AdSdkNotification::RewardedStart,
    AdSdkNotification::RewardedComplete,     AdSdkNotification::RewardedCancel,
    AdSdkNotification::RewardedFailure,
};

std::string_view AdSdkNotificationName(AdSdkNotification notification);

}  // namespace VelkGames::Ads
