/*
 * Plays built levels end to end through LevelFixture, with a player whose coins and hook data come
 * from the loaded config. The first test steers the hero by drag and compares the body's velocity
 * and the camera's movement. The second plays five levels in order and carries one PlayerData
 * through them, so what is bought after one win decides how strong the hero is in the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/HookPurchase.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/support/LevelFixture.h"

using engine::Vector3;

namespace {

std::string LevelPath(int number) { return "Levels/Level_0" + std::to_string(number); }

VelkGames::PlayerData NewPlayer(const RivoPlayerConfig& config) {
  VelkGames::PlayerData player;
  player.coins = config.GetCoins();
  player.hookData = config.GetStartHookData();
  return player;
}

TEST(LevelPlayTest, DragMovesTheHeroCameraRelativeAtRunnerSpeedAndReleaseStopsIt) {
  VelkGames::PlayerData player;
  {
    GameplayWorld w;
    auto config = w.world.AddSystem(std::make_unique<engine::Resources>(w.world)).LoadAsset<RivoPlayerConfig>(
        "Config/RivoPlayerConfig");
    ASSERT_TRUE(config);
    player = NewPlayer(*config);
  }
  LevelFixture f(LevelPath(1), player);
  ASSERT_TRUE(f.Ready());
  f.world.Step(GameplayWorld::kFrame);
  const Vector3 cameraStart = f.camera.GetTransform().GetPosition();
  f.PressPlay();
  f.Steer({1, 0, 0});
  f.Seconds(0.5f);
  const Vector3 v = f.hero->GetComponent<engine::Rigidbody>()->GetVelocity();
  EXPECT_NEAR(v.x, 6.0f, 0.05f);  // the runner's speed, running
  EXPECT_NEAR(v.z, 0.0f, 0.05f);
  // The hero begins on the start pivot, so its distance from there is all the movement since the
  // level loaded.
  const Vector3 moved = f.hero->GetTransform().GetPosition() - f.level->GetArena()->GetPlayerStartPivor()->GetPosition();
  const Vector3 cameraMoved = f.camera.GetTransform().GetPosition() - cameraStart;
  EXPECT_NEAR(cameraMoved.x, moved.x, 0.15f);  // the camera keeps its offset (one step behind at most)
  EXPECT_NEAR(cameraMoved.z, moved.z, 0.15f);
  f.Steer(Vector3(0.0f));
  f.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(f.hero->GetComponent<engine::Rigidbody>()->GetVelocity(), Vector3(0.0f));
}

TEST(LevelPlayTest, EveryLevelIsWonByAPlayerWhoUpgradesAsTheCoinsAllow) {
  VelkGames::PlayerData player;
  // Declared outside the block because its upgrade data is still read after the world that loaded
  // it is gone.
  engine::Asset<RivoPlayerConfig> config;
  {
    GameplayWorld w;
    config = w.world.AddSystem(std::make_unique<engine::Resources>(w.world)).LoadAsset<RivoPlayerConfig>(
        "Config/RivoPlayerConfig");
  }
  ASSERT_TRUE(config);
  player = NewPlayer(*config);
  for (int number = 1; number <= 5; ++number) {
    // The capture must start before the fixture, or lines logged while the level loads would be
    // missed.
    engine::LogCapture log;
    LevelFixture f(LevelPath(number), player);
    ASSERT_TRUE(f.Ready()) << number;
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.level, engine::LogLevel::Info) << "level " << number << ": " << line.text;
    }
    f.world.Step(GameplayWorld::kFrame);
    f.PlayToEnd(120.0f);
    const auto& result = f.manager->GetLevelResult();
    ASSERT_TRUE(f.passed) << "level " << number << ": " << result.killedEnemies << " of " << result.allEnemy
                          << " killed, health " << f.hero->GetPlayerProbs().healt;
    EXPECT_TRUE(result.win);
    player.coins += 55;
    // Spend on the cheapest next level until nothing is affordable.
    for (bool bought = true; bought;) {
      bought = false;
      const VelkGames::UI::HookCurrentPropsData* cheapest = nullptr;
      for (const auto& next : player.hookData.nextPropsData) {
        // The strict comparison keeps the first of equally cheap entries; entries marked IsLast
        // are never bought.
        if (!next.IsLast && (!cheapest || next.cost < cheapest->cost)) cheapest = &next;
      }
      // With no candidate left, or a refused purchase, bought stays false and the loop ends.
      if (cheapest) bought = VelkGames::UI::HookPurchase::TryBuy(player, *cheapest, config->GetHookUpgrateData());
    }
  }
}

}  // namespace
