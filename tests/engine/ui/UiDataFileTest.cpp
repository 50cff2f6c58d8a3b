/*
 * Takes a screen from a JSON fixture through loading, instantiating, layout and pointer input,
 * with the real systems of UiWorld working together. Resources loads the file into a template,
 * Instantiate makes the live copy, and taps in screen pixels then reach its button and toggle. The
 * second test loads a file with a bad enum value and looks for the error in the log.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"

namespace engine::test {
namespace {

class UiDataFile : public UiWorld {
 protected:
  UiDataFile() { RegisterUiComponents(); }
  Resources& resources = world.AddSystem(
      std::make_unique<Resources>(world, std::filesystem::path(__FILE__).parent_path() / "fixtures"));
};

TEST_F(UiDataFile, ScreenFromAFileLaysOutAndTakesClicks) {
  screen->SetSize(540, 960);  // half the reference: everything at scale 0.5
  Ref<GameObject> menu = resources.Load("Screens/Menu");
  ASSERT_TRUE(menu);
  GameObject* clone = Instantiate(world, *menu);
  ASSERT_NE(nullptr, clone);

  Transform* play = clone->GetTransform().Find("Panel/Play");
  ASSERT_NE(nullptr, play);
  auto* playRect = play->GetGameObject().GetComponent<RectTransform>();
  // At half scale, 340, 140, 400 and 150 canvas units become 170, 70, 200 and 75 pixels, so the
  // tap at (270, 100) lands inside the button.
  EXPECT_EQ((Rect{340, 140, 400, 150}), playRect->GetCanvasRect());
  EXPECT_EQ((Rect{170, 70, 200, 75}), playRect->GetScreenRect());
  EXPECT_EQ("Play", play->Find("Label")->GetGameObject().GetComponent<Text>()->GetText());
  EXPECT_EQ("Sprites/PlayButton", play->GetGameObject().GetComponent<Image>()->GetSprite());

  int clicks = 0;
  play->GetGameObject().GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  Tap(270, 100);  // on the label, which lets the pointer through to the button
  Tap(10, 10);    // on the panel, which is no raycast target
  EXPECT_EQ(1, clicks);

  auto* music = clone->GetTransform().Find("Panel/Music")->GetGameObject().GetComponent<Toggle>();
  EXPECT_TRUE(music->IsOn());
  EXPECT_EQ(FillMethod::Radial360, music->GetComponent<Image>()->GetFillMethod());
  Rect musicRect = music->GetComponent<RectTransform>()->GetScreenRect();
  // The middle is taken from the laid-out rect in pixels, the unit in which taps are given.
  Tap(musicRect.x + musicRect.width / 2, musicRect.y + musicRect.height / 2);
  EXPECT_FALSE(music->IsOn());
}

TEST_F(UiDataFile, OutOfRangeEnumInAFileIsAnErrorNamingTheMember) {
  // Must exist before the load to catch its message. A bad file gives an empty reference and one
  // logged line instead of an exception.
  LogCapture log;
  EXPECT_FALSE(resources.Load("Screens/BadFill"));
  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_NE(std::string::npos, log.Lines()[0].text.find("Screens/BadFill.json"));
  EXPECT_NE(std::string::npos, log.Lines()[0].text.find("fillMethod': 9 is out of range (0 to 2)"));
}

}  // namespace
}  // namespace engine::test
