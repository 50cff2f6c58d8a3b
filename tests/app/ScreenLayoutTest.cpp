// Every screen of the game on the common phone shapes, read through the walk --dump-ui uses:
// nothing overlaps what it is not meant to sit on, everything lies in the safe area, and the
// settings overlay covers what is behind it; every label's wrapped lines stay inside its rect.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/UiDump.h"
#include "engine/ui/Image.h"
#include "game/flow/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/RivoMainUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/WinUI.h"

namespace rivo {
namespace {

using engine::Json;

struct Phone {
  const char* name;
  int width;
  int height;
  float insetTop;  // pixels the system keeps: notch or camera, status bar, home indicator
  float insetBottom;
};

const Phone kPhones[] = {
    {"1080x1920", 1080, 1920, 0, 0},
    {"1080x2340", 1080, 2340, 110, 0},
    {"1170x2532", 1170, 2532, 141, 102},
    {"1440x3200", 1440, 3200, 130, 0},
    {"1536x2048", 1536, 2048, 48, 40},
};

void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }

struct Element {
  std::string path;
  std::string kind;
  engine::Rect rect;
  std::optional<engine::Rect> textRect;  // the box a label's laid-out lines take
};

engine::Rect RectOf(const Json& r) { return {r.at("x"), r.at("y"), r.at("width"), r.at("height")}; }

bool IsWithin(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  constexpr float kSlack = 0.5f;  // pixels of rounding
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class ScreenLayoutTest : public testing::TestWithParam<Phone> {
 protected:
  ScreenLayoutTest() {
    const Phone& phone = GetParam();
    auto* screen = scene.world.GetSystem<engine::Screen>();
    screen->SetSize(phone.width, phone.height);
    safe = {0.0f, phone.insetBottom, static_cast<float>(phone.width), phone.height - phone.insetTop - phone.insetBottom};
    screen->SetSafeArea(safe);
    scene.Seconds(0.1f);
  }

  // What draws something: images, labels, buttons and toggles (groups and canvases only place).
  std::vector<Element> Shown() const {
    std::vector<Element> shown;
    for (const Json& e : UiDump::Collect(scene.world)) {
      const std::string kind = e.at("kind");
      if (kind == "Rect" || kind == "Canvas" || !e.value("shown", true)) continue;
      Element& element = shown.emplace_back(Element{e.at("path"), kind, RectOf(e.at("rect")), std::nullopt});
      if (e.contains("textRect")) element.textRect = RectOf(e.at("textRect"));
    }
    return shown;
  }

  // A backdrop fills the whole safe area, to dim what is under a screen: what is drawn after it is
  // meant to sit on it, what was drawn before lies beneath it.
  bool IsBackdrop(const Element& e) const { return Contains(e.rect, safe) && Contains(safe, e.rect); }
  // The first-launch tutorial's hand points at the screen under it: meant to sit on anything.
  static bool IsTutorial(const Element& e) { return IsWithin(e.path, "Tutorial"); }
  bool BackdropBetween(const std::vector<Element>& shown, size_t under, size_t over) const {
    return std::any_of(shown.begin() + static_cast<long>(under), shown.begin() + static_cast<long>(over) + 1,
                       [&](const Element& e) { return IsBackdrop(e); });
  }

  void ExpectLaidOut(const std::string& state) {
    SCOPED_TRACE(std::string(GetParam().name) + ", " + state);
    const std::vector<Element> shown = Shown();
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) {
      const Element& a = shown[i];
      EXPECT_TRUE(Contains(safe, a.rect)) << a.path << " leaves the safe area";
      if (a.textRect) {
        EXPECT_TRUE(Contains(a.rect, *a.textRect)) << a.path << "'s lines spill out of it";
      }
      EXPECT_FALSE(IsWithin(a.path, "Canvas/GameScreen/Joystick")) << "the stick shows with no finger down";
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Element& b = shown[j];
        if (IsWithin(b.path, a.path) || IsWithin(a.path, b.path) || BackdropBetween(shown, i, j)) continue;
        const bool bothArrows = IsWithin(a.path, "Canvas/GameScreen/Hud/Arrows") && IsWithin(b.path, "Canvas/GameScreen/Hud/Arrows");
        if (bothArrows || IsTutorial(a) || IsTutorial(b)) continue;
        EXPECT_LT(Overlap(a.rect, b.rect), 1.0f) << a.path << " overlaps " << b.path;
      }
    }
  }

  // The open settings panel hides all that was drawn before it.
  void ExpectSettingsCover(const std::string& state) {
    SCOPED_TRACE(std::string(GetParam().name) + ", " + state);
    VelkGames::UI::SettingUI& settings = *scene.Hub().settingUI;
    ASSERT_TRUE(settings.openedContent->IsActiveInHierarchy());
    const auto* backdrop = settings.openedContent->GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GE(backdrop->GetColor().a, 0.85f);
    const std::string overlay = "Canvas/SafeArea/Settings/Opened";
    const std::vector<Element> shown = Shown();
    const auto at = std::find_if(shown.begin(), shown.end(), [&](const Element& e) { return e.path == overlay; });
    ASSERT_NE(at, shown.end());
    for (auto e = shown.begin(); e != at; ++e) EXPECT_TRUE(Contains(at->rect, e->rect)) << e->path << " shows beside the overlay";
    for (auto e = at + 1; e != shown.end(); ++e) {
      EXPECT_TRUE(IsWithin(e->path, overlay) || IsTutorial(*e)) << e->path << " shows over the overlay";
    }
    ExpectLaidOut(state);
  }

  void OpenAndCloseSettings(const std::string& state) {
    scene.Tap(*scene.Hub().settingBtn);
    ExpectSettingsCover(state);
    scene.Tap(*scene.Hub().settingUI->closeButton);
  }

  engine::Transform& Target(const engine::Vector3& position) {
    engine::GameObject& target = scene.world.CreateGameObject("Target");
    target.GetTransform().SetPosition(position);
    return target.GetTransform();
  }

  engine::testing::TempFolder folder;
  game::test::GameScene scene{folder.Path()};
  engine::Rect safe;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsThePhone) {
  RivoMainUI& hub = scene.Hub();
  ExpectLaidOut("start screen");
  OpenAndCloseSettings("settings over the start screen");

  scene.Tap(*hub.GetStartUI()->playButton);
  VelkGames::UI::GameUI& game = *hub.GetGameUI();
  game.CheckCounter({.killedEnemies = 1, .allEnemy = 8});
  scene.Seconds(0.1f);
  ExpectLaidOut("playing, counter shown");

  // Past half the enemies the finish opens and an arrow points to it; more arrows pinned at the
  // edges: behind the camera and above it (top edge), and far to each side.
  game.CheckCounter({.killedEnemies = 5, .allEnemy = 8});
  const engine::Transform& camera = engine::Camera::GetMain(scene.world)->GetTransform();
  const engine::Vector3 eye = camera.GetPosition();
  for (engine::Vector3 offset : {-camera.GetForward() * 20.0f + engine::Vector3(0, 30, 0), camera.GetRight() * 500.0f + camera.GetForward() * 10.0f,
                                 camera.GetRight() * -500.0f + camera.GetForward() * 10.0f}) {
    game.GetFounderUI()->AddTargetFinish(Target(eye + offset));
  }
  scene.Seconds(0.1f);
  ASSERT_GE(game.GetFounderUI()->GetTargetCount(), 3u);
  ExpectLaidOut("playing, finish open, arrows at the edges");
  OpenAndCloseSettings("settings while playing");

  game.Close();
  VelkGames::LevelResult won{.win = true, .killedEnemies = 8, .allEnemy = 8};
  hub.OpenFinishScreen(won, 1);
  scene.Seconds(7.0f);  // the win screen fills in over 5.5 seconds
  ASSERT_TRUE(hub.GetWinUI()->continueButton->GetGameObject().IsActiveInHierarchy());
  ExpectLaidOut("win screen");

  hub.GetWinUI()->Close();
  hub.GetLoseUI()->Open();
  scene.Seconds(0.1f);
  ExpectLaidOut("lose screen");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest, testing::ValuesIn(kPhones),
                         [](const testing::TestParamInfo<Phone>& phone) { return std::string("Screen") + phone.param.name; });

}  // namespace
}  // namespace rivo
