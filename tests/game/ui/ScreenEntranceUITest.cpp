#include "game/ui/ScreenEntranceUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 0.125f;  // exact in binary

// Every time the panel shows it grows from its start scale to full size over its seconds.
TEST(ScreenEntranceUI, ThePanelGrowsIntoPlaceEachTimeItShows) {
  engine::World world;
  engine::GameObject& panel = world.CreateGameObject("Panel");
  panel.SetActive(false);
  auto& entrance = panel.AddComponent<VelkGames::UI::ScreenEntranceUI>();
  entrance.startScale = 0.5f;
  entrance.seconds = 0.5f;
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    panel.SetActive(true);
    EXPECT_EQ(panel.GetTransform().GetLocalScale(), engine::Vector3(0.5f));
    world.StepFrames(2, kFrame);
    const float midway = panel.GetTransform().GetLocalScale().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.0f);
    world.StepFrames(4, kFrame);
    EXPECT_EQ(panel.GetTransform().GetLocalScale(), engine::Vector3(1.0f));
    panel.SetActive(false);
  }
}

}  // namespace
