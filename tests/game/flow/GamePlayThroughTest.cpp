/*
 * Plays the first level from the start screen to the reload, mostly through pointer input. Each
 * frame picks a target, the end pivot once the finish is active or else the closest living enemy,
 * and a simulated thumb turns the direction to it into a drag. Event handlers collect the counter
 * text and the win flag meanwhile, for the checks after the loop.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"
#include "game/level/ArenaManager.h"
#include "GameScene.h"

namespace {

using engine::Vector3;
using game::test::GameScene;

// Steers the hero by dragging from the screen centre, as a player's thumb does.
class Thumb {
 public:
  explicit Thumb(GameScene& game) : game_(game) {}
  // Measures the flattened direction against the camera's flattened right and forward axes, so the
  // drag follows the view. A direction with no horizontal part, such as (0, 3, 0), lifts the
  // thumb.
  void Steer(const Vector3& direction) {
    const Vector3 flat = engine::Normalized(Vector3(direction.x, 0.0f, direction.z));
    if (engine::SqrMagnitude(flat) == 0.0f) {
      if (dragging_) game_.pointer->Release();
      dragging_ = false;
      return;
    }
    const engine::Transform& view = engine::Camera::GetMain(game_.world)->GetTransform();
    const Vector3 right = engine::Normalized(engine::ProjectOnPlane(view.GetRight(), {0, 1, 0}));
    const Vector3 forward = engine::Normalized(engine::ProjectOnPlane(view.GetForward(), {0, 1, 0}));
    // The press gets a frame of its own at the centre before the pointer moves, so the first call
    // of a drag steps the world once more than later calls do.
    if (!dragging_) {
      game_.pointer->Press(540.0f, 960.0f);
      dragging_ = true;
      game_.world.Step(GameScene::kFrame);
    }
    // A unit direction moves the pointer 500 pixels: straight along the camera's right gives
    // (1040, 960), still inside the 1080 by 1920 screen.
    game_.pointer->MoveTo(540.0f + glm::dot(flat, right) * 500.0f, 960.0f + glm::dot(flat, forward) * 500.0f);
  }

 private:
  GameScene& game_;
  bool dragging_ = false;
};

// Squared distances order the same as real ones. Returns null when no enemy is alive.
EnemyManager* Nearest(RivoGamePlayManager& gamePlay, const Vector3& at) {
  EnemyManager* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& group : gamePlay.GetEnemyGroups()) {
    for (const auto& enemy : group.enemies) {
      if (!enemy || enemy->IsDead()) continue;
      float d = engine::SqrDistance(enemy->GetTransform().GetPosition(), at);
      if (!best || d < bestDistance) {
        best = enemy.Get();
        bestDistance = d;
      }
    }
  }
  return best;
}

TEST(GamePlayThroughTest, PlayingLevelOneByThePointerWinsItThroughTheScreens) {
  engine::testing::TempFolder data;
  GameScene game(data.Path());
  RivoMainUI& hub = game.Hub();
  VelkGames::UI::GameUI& screen = *hub.GetGameUI();
  std::vector<std::string> counter;
  game.GamePlay().OnLevelUpdated.Subscribe([&](VelkGames::LevelResult&) {
    counter.push_back(screen.enemyCounterGroup->IsActiveSelf() ? screen.killedEnemyPercent->GetText() : "hidden");
  });
  bool passed = false;
  game.GamePlay().OnLevelPassed.Subscribe([&](VelkGames::LevelResult&) { passed = true; });
  game.Tap(*hub.GetStartUI()->playButton);

  Thumb thumb(game);
  PlayerManager& hero = *game.GamePlay().GetPlayerManager();
  VelkGames::Runner::ArenaManager& arena = *game.Manager().levelManager->GetArena();
  const double end = game.world.GetTime().time + 120.0;
  while (!passed && game.world.GetTime().time < end) {
    Vector3 at = hero.GetTransform().GetPosition();
    // With no living enemy and no active finish the target stays at the hero, which lifts the
    // thumb.
    Vector3 target = at;
    if (screen.IsFinishActivated()) {
      target = arena.GetPlayerEndPivot()->GetPosition();
    } else if (EnemyManager* enemy = Nearest(game.GamePlay(), at)) {
      target = enemy->GetTransform().GetPosition();
    }
    thumb.Steer(target - at);
    game.world.Step(GameScene::kFrame);
  }
  // The loop can end in mid-drag, so the pointer is released before the later tap.
  thumb.Steer(Vector3(0.0f));
  ASSERT_TRUE(passed);
  const VelkGames::LevelResult& result = game.GamePlay().GetLevelResult();
  ASSERT_FALSE(counter.empty());
  EXPECT_NE(counter.front(), "hidden");
  EXPECT_EQ(counter.back(), "hidden");
  EXPECT_EQ(screen.GetFounderUI()->GetTargetCount(), 1u);
  EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, 2);
  game.Seconds(1.1f);
  ASSERT_TRUE(hub.GetWinUI()->GetGameObject().IsActiveSelf());
  game.Seconds(5.5f);
  EXPECT_EQ(hub.GetWinUI()->killsValueText->GetText(),
            std::to_string(result.killedEnemies) + "/" + std::to_string(result.allEnemy));
  game.Tap(*hub.GetWinUI()->continueButton);
  game.AfterReload();
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 2");
}

}  // namespace
