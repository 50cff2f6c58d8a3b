/*
 * Drives MediationAdsManager through LocalAdSdk, which delivers SDK notifications to it as a
 * device would, and checks when interstitials may show, how the banner height moves and which
 * callbacks run. The fixture builds a world with a store in a temporary folder, a screen, a
 * journal and the manager, then attaches the SDK. Time passes only when a test steps the world
 * with Play. Banner height and its event are class-wide, so the fixture resets them after each
 * test. A last test covers TestAdsManager, which needs none of this.
 */
#include "game/services/ads/MediationAdsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/ads/LocalAdSdk.h"
#include "game/services/ads/TestAdsManager.h"
#include "game/services/analytics/AnalyticsJournal.h"
#include "support/TempFolder.h"

namespace {

using VelkGames::Ads::AdCompliteType;
using VelkGames::Ads::AdSdkNotification;
using VelkGames::Ads::IAdsManager;
using VelkGames::Ads::LocalAdSdk;
using VelkGames::Ads::MediationAdsManager;

// Members are destroyed in reverse order: the SDK goes before the world it refers to, and the
// world with its open store goes before the folder.
class MediationAdsManagerTest : public ::testing::Test {
 protected:
  MediationAdsManagerTest() {
    world.AddSystem(engine::KeyValueStore::Open(folder.Path()));
    screen = &world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
    journal = &world.AddSystem(std::make_unique<VelkGames::Analytics::AnalyticsJournal>());
    ads = &world.CreateGameObject("Ads").AddComponent<MediationAdsManager>();
    ads->adsConfig = {"Config/Ads", std::make_shared<VelkGames::Config::AdsConfig>()};
    // From here on an interstitial needs a SpinCount of at least 3, besides the interval.
    ads->adsConfig->adsShowLevelsCount = 3;
    sdk.Attach(*ads);
  }
  ~MediationAdsManagerTest() override {
    // Subscribers capture locals of a test that has ended, so they are dropped before the height
    // is reset.
    IAdsManager::OnBannerChanged().Clear();
    IAdsManager::SetBannerHeight(0);
  }

  int32_t SpinCount() { return world.GetSystem<engine::KeyValueStore>()->GetInt("SpinCount", 0); }
  // Steps in tenths of a second, so Play(21.0f) runs 210 frames of 0.1 s.
  void Play(float seconds) { world.StepFrames(static_cast<int>(seconds * 10.0f), 0.1f); }

  engine::testing::TempFolder folder;
  engine::World world;
  engine::Screen* screen = nullptr;
  VelkGames::Analytics::AnalyticsJournal* journal = nullptr;
  MediationAdsManager* ads = nullptr;
  LocalAdSdk sdk{world};
};

TEST_F(MediationAdsManagerTest, InterstitialsNeedTheIntervalAndThePersistedCount) {
  ads->Init(true, {});
  Play(10.0f);
  EXPECT_FALSE(ads->ShowVideoAds(true, false));
  EXPECT_EQ(SpinCount(), 0) << "a refused interval does not count the level";

  // The total is now about 31 seconds, which is enough for the interval. The next three calls
  // raise the count to 1, 2 and 3, and the third one shows the ad.
  Play(21.0f);
  EXPECT_FALSE(ads->ShowVideoAds(true));
  EXPECT_EQ(SpinCount(), 1);
  EXPECT_FALSE(ads->ShowVideoAds(true));
  EXPECT_EQ(SpinCount(), 2);
  EXPECT_TRUE(ads->ShowVideoAds(true));
  EXPECT_EQ(ads->videoDateTime, 0.0f);
  EXPECT_FALSE(ads->ShowVideoAds(true)) << "the interval starts again";
  Play(30.0f);
  EXPECT_TRUE(ads->ShowVideoAds(true));
  // The count is a threshold and is not reset by a shown ad: the call refused for its interval
  // left it at 3, and the last one made it 4.
  EXPECT_EQ(SpinCount(), 4);
}

TEST_F(MediationAdsManagerTest, ForcingSkipsTheIntervalButNotTheCount) {
  ads->Init(true, {});
  engine::LogCapture log;
  EXPECT_FALSE(ads->ShowVideoAds(false, true));
  EXPECT_TRUE(log.Contains("ShowVideoAds videoDateTime 0 add False forceShow True"));
  // The earlier call passed false for adding, so it left the count at 0. Writing 3 straight into
  // the store is enough for the same call to succeed, with no time played.
  world.GetSystem<engine::KeyValueStore>()->SetInt("SpinCount", 3);
  EXPECT_TRUE(ads->ShowVideoAds(false, true));
}

TEST_F(MediationAdsManagerTest, TheCountSurvivesARestart) {
  Play(31.0f);
  ads->ShowVideoAds(true);
  // A second store opened on the same folder reads what is on disk, so the count must have been
  // written by now and not just held in memory.
  auto reopened = engine::KeyValueStore::Open(folder.Path());
  EXPECT_EQ(reopened->GetInt("SpinCount", 0), 1);
}

TEST_F(MediationAdsManagerTest, BannerNotificationsMoveTheClassWideHeight) {
  std::vector<int32_t> heard;
  IAdsManager::OnBannerChanged().Subscribe([&](int32_t height) { heard.push_back(height); });
  struct Case {
    int screenWidth;
    AdSdkNotification notification;
    int32_t height;
  };
  // A width of 720 gives 100 and 721 already gives 150, while hiding and failure give 0. Each
  // height differs from the one before it, so a notification that changed nothing would be
  // noticed.
  const Case cases[] = {
      {1080, AdSdkNotification::BannerShown, 150},       {720, AdSdkNotification::BannerShown, 100},
      {1080, AdSdkNotification::BannerAdLoaded, 150},    {1080, AdSdkNotification::BannerHidden, 0},
      {721, AdSdkNotification::BannerRectChanged, 150},  {1080, AdSdkNotification::BannerFailure, 0},
  };
  for (const Case& c : cases) {
    screen->SetSize(c.screenWidth, 1920);
    // The 5 by 5 rectangle has no effect on the expected height, not even for BannerRectChanged.
    sdk.Deliver(c.notification, {0, 0, 5, 5});
    EXPECT_EQ(IAdsManager::GetBannerHeight(), c.height) << AdSdkNotificationName(c.notification);
    EXPECT_EQ(heard.back(), c.height);
  }
  EXPECT_EQ(heard.size(), std::size(cases));
}

TEST_F(MediationAdsManagerTest, RewardedAndInterstitialResponses) {
  std::vector<std::string> seen;
  ads->OnRewardedStarted().Subscribe([&](const std::string& p) { seen.push_back("started " + p); });
  ads->OnRewardedShown().Subscribe([&](const std::string& p) { seen.push_back("shown " + p); });
  ads->OnInterstitalShown().Subscribe([&] { seen.push_back("interstitial shown"); });
  ads->OnInterstitalCanceled().Subscribe([&] { seen.push_back("interstitial canceled"); });
  ads->OnBunnerClicked().Subscribe([&] { seen.push_back("banner clicked"); });
  // The handler is passed once and answers three later outcomes. It hears the placement "reward",
  // not the name requested here.
  ads->ShowRevardedVideo("revarded", [&](AdCompliteType type, const std::string& placement) {
    seen.push_back("handler " + std::to_string(static_cast<int>(type)) + " " + placement);
  });

  for (auto n : {AdSdkNotification::RewardedStart, AdSdkNotification::RewardedComplete, AdSdkNotification::RewardedCancel,
                 AdSdkNotification::RewardedFailure, AdSdkNotification::InterstitialStart,
                 AdSdkNotification::InterstitialComplete, AdSdkNotification::InterstitialFailure,
                 AdSdkNotification::BannerClicked}) {
    sdk.Deliver(n);
  }
  // On completion the handler runs before the shown event. Handler codes are 0 for complete, 1 for
  // cancel and 2 for failure; the interstitial's start and completion add one entry between them.
  EXPECT_EQ(seen, (std::vector<std::string>{"started reward", "handler 0 reward", "shown reward", "handler 1 reward",
                                            "handler 2 reward", "interstitial shown", "interstitial canceled",
                                            "banner clicked"}));
}

TEST_F(MediationAdsManagerTest, TheStandInJournalsEveryNotificationAndSurvivesItsManager) {
  for (auto n : VelkGames::Ads::kAllAdSdkNotifications) sdk.Deliver(n);
  // The extra line is the ads.Attach entry, written when the fixture attached the SDK.
  EXPECT_EQ(journal->GetLines().size(), std::size(VelkGames::Ads::kAllAdSdkNotifications) + 1);
  EXPECT_NE(journal->GetLines().front().find("\"ads.Attach\""), std::string::npos);
  EXPECT_NE(journal->GetLines().back().find("\"ads.RewardedFailure\""), std::string::npos);

  // The SDK outlives the manager here, so a later delivery must cope with a destroyed target and
  // leave the SDK unattached.
  world.DestroyImmediate(ads->GetGameObject());
  sdk.Deliver(AdSdkNotification::BannerShown);
  EXPECT_FALSE(sdk.IsAttached());
}

TEST(TestAdsManager, CompletesEveryRequestAtOnceWithSuccess) {
  engine::World world;
  auto& ads = world.CreateGameObject("Ads").AddComponent<VelkGames::Ads::TestAdsManager>();
  std::vector<std::string> calls;
  auto handler = [&](AdCompliteType type, const std::string& placement) {
    calls.push_back(std::to_string(static_cast<int>(type)) + placement);
  };
  ads.ShowRevardedVideo("anything", handler);
  ads.ShowVideo(handler);
  ads.ShowBanner(handler);
  // Without a handler the call must still be harmless, and it adds nothing to the calls.
  ads.ShowBanner();
  EXPECT_TRUE(ads.ShowVideoAds(false));
  // The answer is "reward" with code 0 whatever was asked for, even for the placement "anything".
  EXPECT_EQ(calls, (std::vector<std::string>{"0reward", "0reward", "0reward"}));
}

}  // namespace
