/*
 * Checks when the tutorial hand appears and that dismissing it is remembered. Two games run in
 * turn on one data folder, like two launches on one device; only a real drag writes the progress
 * that hides the hand in the second.
 */
#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/core/Log.h"
#include "game/services/tutorial/RivoTutorialManager.h"
#include "game/services/tutorial/RivoTutorialsHand.h"

namespace {

using game::test::GameScene;

class TutorialFlowTest : public testing::Test {
 protected:
  // Returns null both when no hand is found and when one is inactive in the hierarchy, so callers
  // test only for null.
  static RivoTutorialsHand* ShownHand(GameScene& game) {
    auto* hand = game.world.FindObjectOfType<RivoTutorialsHand>(false);
    return hand && hand->GetGameObject().IsActiveInHierarchy() ? hand : nullptr;
  }
  static void Play(GameScene& game) {
    game.Tap(*game.Hub().GetStartUI()->playButton);
    game.Seconds(0.5f);
  }

  engine::testing::TempFolder data;
};

TEST_F(TutorialFlowTest, TheHandShowsOnTheFirstLaunchUntilTheFirstDragAndNeverAgain) {
  {
    // The inner block destroys the first game before the second opens the same folder.
    GameScene game(data.Path());
    EXPECT_EQ(ShownHand(game), nullptr) << "not on the start screen";
    Play(game);
    ASSERT_NE(ShownHand(game), nullptr);

    game.pointer->Press(540, 600);
    game.Seconds(0.2f);
    ASSERT_NE(ShownHand(game), nullptr) << "a press alone is no drag";
    // Moves 160 pixels with the pointer still down, which is what turns the press into a drag.
    game.pointer->MoveTo(700, 600);
    game.Seconds(0.2f);
    EXPECT_EQ(ShownHand(game), nullptr);
    game.pointer->Release();
    EXPECT_EQ(game.store->GetString(RivoDataManager::TutorialKey), "{\"groupIndex\":1,\"tutorialIndices\":[]}");
  }
  GameScene again(data.Path());
  Play(again);
  EXPECT_EQ(ShownHand(again), nullptr);
}

TEST_F(TutorialFlowTest, AnAppClosedBeforeTheDragShowsTheHandAgain) {
  {
    GameScene game(data.Path());
    Play(game);
    ASSERT_NE(ShownHand(game), nullptr);
  }
  GameScene again(data.Path());
  Play(again);
  EXPECT_NE(ShownHand(again), nullptr);
}

}  // namespace
