/*
 * Checks the arrows that point the player to targets on and off the screen. The fixture builds an
 * arrow template and a full-size layer carrying the FounderUI. Each test adds targets, steps the
 * world once so that the arrows are placed, then compares anchored positions and the angle of the
 * arrow head. The camera is left at its default pose, so targets with positive z are ahead and
 * those with negative z are behind.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/ui/FounderUI.h"
#include "GameUiWorld.h"

namespace {

using VelkGames::UI::ArrowUI;
using VelkGames::UI::FounderUI;

class FounderUITest : public game::test::GameUiWorld {
 protected:
  FounderUITest() {
    world.CreateGameObject(std::string(engine::Camera::kMainName)).AddComponent<engine::Camera>();
    engine::GameObject& prefab = world.CreateTemplate("Arrow");
    auto& rect = prefab.AddComponent<engine::RectTransform>();
    // Both anchors sit in the parent's lower corner, so an arrow's anchored position reads
    // directly as canvas coordinates.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({100, 100});
    auto& arrow = prefab.AddComponent<ArrowUI>();
    // The head is a child with its own rectangle, so it can turn while the arrow's root only
    // moves.
    engine::GameObject& arrowHead = world.CreateGameObject("Pointer", &prefab.GetTransform());
    arrow.rectTransform = &rect;
    arrow.arrowRectTransform = &arrowHead.AddComponent<engine::RectTransform>();
    engine::GameObject& layer = Group("Arrows");
    auto* layerRect = layer.GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the layer over its whole parent.
    layerRect->SetAnchors({0, 0}, {1, 1});
    layerRect->SetSizeDelta({0, 0});
    founder = &layer.AddComponent<FounderUI>();
    founder->_canvas = canvas;
    founder->_arrowUIPrefab = &arrow;
    founder->_parent = &layer.GetTransform();
    founder->_yOffsetTarget = 100.0f;
  }
  engine::Transform& Target(engine::Vector3 position) {
    engine::GameObject& target = world.CreateGameObject("Target");
    target.GetTransform().SetPosition(position);
    return target.GetTransform();
  }
  // Reads the direction in which the head's right axis points, in degrees from -180 to 180: 0 is
  // right, -90 is straight down. The factor turns radians into degrees.
  static float Angle(const ArrowUI& arrow) {
    engine::Vector3 right = arrow.GetArrowRectTransform()->GetTransform().GetRight();
    return std::atan2(right.y, right.x) * 57.29578f;
  }
  FounderUI* founder = nullptr;
};

TEST_F(FounderUITest, TargetAheadGetsTheArrowAboveItPointingDown) {
  ArrowUI* arrow = founder->AddTargetFinish(Target({0, 0, 10}));
  ASSERT_NE(arrow, nullptr);
  world.Step(1.0f / 60.0f);
  EXPECT_NEAR(arrow->GetRectTransform()->GetAnchoredPosition().x, 540.0f, 0.01f);
  // The target straight ahead projects to height 960, and the offset of 100 lifts the arrow to
  // 1060. The target is then directly below, hence the angle of -90.
  EXPECT_NEAR(arrow->GetRectTransform()->GetAnchoredPosition().y, 1060.0f, 0.01f);
  EXPECT_NEAR(Angle(*arrow), -90.0f, 0.01f);
}

TEST_F(FounderUITest, OffScreenAndBehindTargetsPinTheArrowToAnEdge) {
  ArrowUI* right = founder->AddTargetFinish(Target({100, 0, 10}));
  ArrowUI* behindHigh = founder->AddTargetFinish(Target({0, 5, -10}));
  ArrowUI* behindLow = founder->AddTargetFinish(Target({0, -5, -10}));
  world.Step(1.0f / 60.0f);
  // The middle is at 540, so the width is 1080, and half of the arrow's 100 units keeps its centre
  // at 1030.
  EXPECT_FLOAT_EQ(right->GetRectTransform()->GetAnchoredPosition().x, 1030.0f);
  EXPECT_NEAR(right->GetRectTransform()->GetAnchoredPosition().y, 1060.0f, 0.01f);
  // The arrow sits 100 above its target's height while the target is far to the right, which gives
  // a shallow downward angle.
  float angle = Angle(*right);
  EXPECT_LT(angle, 0.0f);
  EXPECT_GT(angle, -45.0f);  // to the right and slightly down
  EXPECT_FLOAT_EQ(behindHigh->GetRectTransform()->GetAnchoredPosition().y, 1870.0f);
  // Pinned to height 0, then lifted by the offset like every arrow.
  EXPECT_FLOAT_EQ(behindLow->GetRectTransform()->GetAnchoredPosition().y, 100.0f);
}

TEST_F(FounderUITest, ABehindTargetsArrowAimsAtItsScreenPointMirroredThroughTheCentre) {
  engine::Transform& target = Target({3, 5, -10});
  ArrowUI* arrow = founder->AddTargetFinish(target);
  world.Step(1.0f / 60.0f);
  auto* camera = world.FindObjectOfType<engine::Camera>(true);
  const engine::Vector3 projected = camera->WorldToScreenPoint(target.GetPosition());
  // Near zero, a height and its negation would be almost equal and the test could not tell them
  // apart.
  ASSERT_GT(std::abs(projected.y), 1.0f);
  const float scale = canvas->GetScaleFactor();
  // Both coordinates change sign for a target behind the camera, and dividing by the scale factor
  // turns screen pixels into the canvas units of the anchored position.
  const engine::Vector2 aim(-projected.x / scale, -projected.y / scale);
  const engine::Vector2 toAim = aim - arrow->GetRectTransform()->GetAnchoredPosition();
  EXPECT_NEAR(Angle(*arrow), std::atan2(toAim.y, toAim.x) * 57.29578f, 0.05f);
}

TEST_F(FounderUITest, DestroyedTargetHidesOnlyItsArrowAndRemoveTakesTheFirstMatch) {
  // Two arrows share one target, so removing that target has to choose between them.
  engine::Transform& shared = Target({0, 0, 10});
  engine::Transform& doomed = Target({1, 0, 10});
  ArrowUI* first = founder->AddTargetFinish(shared);
  ArrowUI* second = founder->AddTargetFinish(shared);
  ArrowUI* lost = founder->AddTargetFinish(doomed);
  world.DestroyImmediate(doomed.GetGameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(lost->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(first->GetGameObject().IsActiveSelf());
  // RemoveTarget destroys the arrow, so a raw pointer would dangle; the Ref turns false instead
  // and can still be tested.
  engine::Ref<ArrowUI> firstRef(first);
  founder->RemoveTarget(shared);
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(second->GetGameObject().IsActiveSelf());
  // Three were added and one removed. The entry of the destroyed target still counts, although its
  // arrow is hidden.
  EXPECT_EQ(founder->GetTargetCount(), 2u);
}

}  // namespace
