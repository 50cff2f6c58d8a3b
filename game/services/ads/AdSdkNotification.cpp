/*
 * Turns a notification into the text of its enumerator, which LocalAdSdk puts after "ads." in its
 * journal: BannerShown becomes "ads.BannerShown". The views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/services/ads/AdSdkNotification.h"

namespace VelkGames::Ads {

std::string_view AdSdkNotificationName(AdSdkNotification notification) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // value added to the enum but not here.
  switch (notification) {
    case AdSdkNotification::Initialized: return "Initialized";
    case AdSdkNotification::BannerInitialized: return "BannerInitialized";
    case AdSdkNotification::BannerLoaded: return "BannerLoaded";
    case AdSdkNotification::BannerAdLoaded: return "BannerAdLoaded";
    case AdSdkNotification::BannerShown: return "BannerShown";
    case AdSdkNotification::BannerRectChanged: return "BannerRectChanged";
    case AdSdkNotification::BannerClicked: return "BannerClicked";
    case AdSdkNotification::BannerHidden: return "BannerHidden";
    case AdSdkNotification::BannerFailure: return "BannerFailure";
    case AdSdkNotification::InterstitialInitialized: return "InterstitialInitialized";
    case AdSdkNotification::InterstitialLoaded: return "InterstitialLoaded";
    case AdSdkNotification::InterstitialStart: return "InterstitialStart";
    case AdSdkNotification::InterstitialComplete: return "InterstitialComplete";
    case AdSdkNotification::InterstitialFailure: return "InterstitialFailure";
    case AdSdkNotification::RewardedInitialized: return "RewardedInitialized";
    case AdSdkNotification::RewardedStart: return "RewardedStart";
    case AdSdkNotification::RewardedComplete: return "RewardedComplete";
    case AdSdkNotification::RewardedCancel: return "RewardedCancel";
    case AdSdkNotification::RewardedFailure: return "RewardedFailure";
  }
  // Reached only by a number outside the enumerators, such as a cast from 19, since the listed
  // values run from 0 to 18.
  return "Unknown";
}

}  // namespace VelkGames::Ads
