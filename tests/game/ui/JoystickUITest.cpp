/*
 * Drives the play scene with a simulated pointer and checks when the on-screen stick appears,
 * where its base stands and how far its knob moves. A test changes the pointer, steps a frame so
 * the scene can react, and only then reads the stick through the fixture's helpers. The stick is
 * expected only during a run, so both tests tap the play button before they expect to see it.
 */
#include "game/ui/JoystickUI.h"

#include <gtest/gtest.h>

#include "../flow/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/RivoMainUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/StartUI.h"

namespace game::test {
namespace {

using VelkGames::UI::JoystickUI;

class JoystickUITest : public testing::Test {
 protected:
  JoystickUI& Stick() const { return *scene.world.FindObjectOfType<JoystickUI>(true); }
  engine::Vector2 Base() const { return Stick().baseRect->GetAnchoredPosition(); }
  engine::Vector2 Knob() const { return Stick().knobRect->GetAnchoredPosition(); }
  float Rim() const { return Stick().baseRect->GetSizeDelta().x * 0.5f; }
  void Frame() { scene.world.Step(GameScene::kFrame); }

  // Must stay declared before the scene: members are initialised in order, and the scene is built
  // from this folder's path.
  engine::testing::TempFolder folder;
  GameScene scene{folder.Path()};
};

TEST_F(JoystickUITest, ShowsWhereThePressWentDownAndHowFarTheHeroIsSteered) {
  scene.pointer->Press(300, 600);
  Frame();
  EXPECT_FALSE(Stick().IsShown()) << "no run on the start screen";
  scene.pointer->Release();
  Frame();

  scene.Tap(*scene.Hub().GetStartUI()->playButton);
  scene.Seconds(0.5f);
  scene.pointer->Press(300, 600);
  Frame();
  ASSERT_TRUE(Stick().IsShown());
  EXPECT_EQ(engine::Vector2(300, 600), Base());  // the reference screen: one pixel per canvas unit
  EXPECT_EQ(engine::Vector2(0, 0), Knob());

  struct Drag {
    engine::Vector2 to;
    // The expected knob offset is the drag divided by 540 units: (162, 216) gives (0.3, 0.4),
    // while 2000 units down is held at length 1.
    engine::Vector2 knob;  // in rims
  };
  // Half a screen width away is full deflection, on the rim; farther stays there.
  for (const Drag& drag : {Drag{{300 + 270, 600}, {0.5f, 0}}, Drag{{300 + 162, 600 + 216}, {0.3f, 0.4f}},
                           Drag{{300, 600 - 2000}, {0, -1}}}) {
    scene.pointer->MoveTo(drag.to.x, drag.to.y);
    Frame();
    EXPECT_NEAR(drag.knob.x * Rim(), Knob().x, 0.01f) << drag.to.x << "," << drag.to.y;
    EXPECT_NEAR(drag.knob.y * Rim(), Knob().y, 0.01f) << drag.to.x << "," << drag.to.y;
    EXPECT_EQ(engine::Vector2(300, 600), Base());
  }
  scene.pointer->Release();
  Frame();
  EXPECT_FALSE(Stick().IsShown());
}

TEST_F(JoystickUITest, HiddenForAPressOnAControlAndWhileTheSettingsAreOpen) {
  scene.Tap(*scene.Hub().GetStartUI()->playButton);
  scene.Seconds(0.5f);
  engine::Rect gear = scene.Hub().settingBtn->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
  scene.pointer->Press(gear.x + gear.width / 2, gear.y + gear.height / 2);
  Frame();
  EXPECT_FALSE(Stick().IsShown()) << "pressing the settings button";
  scene.pointer->Release();
  Frame();
  ASSERT_TRUE(scene.Hub().settingUI->openedContent->IsActiveInHierarchy());

  scene.pointer->Press(540, 300);
  Frame();
  EXPECT_FALSE(Stick().IsShown()) << "under the open settings";
  scene.pointer->Release();
  Frame();
  scene.Tap(*scene.Hub().settingUI->closeButton);
  // Same point as the press made under the open settings, so closing them is what lets the stick
  // show.
  scene.pointer->Press(540, 300);
  Frame();
  EXPECT_TRUE(Stick().IsShown());
}

}  // namespace
}  // namespace game::test
