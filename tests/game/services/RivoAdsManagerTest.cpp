/*
 * Checks that RivoAdsManager allows interstitials at once without calling a handler, and that a
 * banner change updates the shared height before it is announced.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/services/ads/RivoAdsManager.h"

namespace {

using VelkGames::Ads::AdCompliteType;
using VelkGames::Ads::IAdsManager;

TEST(RivoAdsManager, AllowsInterstitialsAndCallsNoHandler) {
  engine::World world;
  auto& ads = world.CreateGameObject("Ads").AddComponent<RivoAdsManager>();
  int calls = 0;
  auto handler = [&](AdCompliteType, const std::string&) { ++calls; };
  ads.Init(true, [&] { ++calls; });
  ads.ShowRevardedVideo("reward", handler);
  ads.ShowVideo(handler);
  ads.ShowBanner(handler);
  EXPECT_TRUE(ads.ShowVideoAds(true));
  EXPECT_TRUE(ads.ShowVideoAds(false, true));
  EXPECT_EQ(calls, 0);
}

TEST(RivoAdsManager, BannerHeightIsStoredBeforeSubscribersHearOfIt) {
  engine::World world;
  auto& ads = world.CreateGameObject("Ads").AddComponent<RivoAdsManager>();
  std::vector<int32_t> seen;
  // Adding the stored height to the announced one exposes the order: 150 + 150 = 300, while a
  // height stored too late would give 0 + 150.
  IAdsManager::OnBannerChanged().Subscribe([&](int32_t height) { seen.push_back(IAdsManager::GetBannerHeight() + height); });
  ads.BannerChanged(150);
  ads.BannerChanged(0);
  EXPECT_EQ(seen, (std::vector<int32_t>{300, 0}));
  // The event is shared by the class and the subscriber refers to the local vector, so it must not
  // outlive the test.
  IAdsManager::OnBannerChanged().Clear();
}

}  // namespace
