#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

// Writes every notification it gets into a shared log as "<object> <kind>".
class PointerLog final : public Behaviour,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerEnterHandler,
                         public PointerExitHandler {
 public:
  explicit PointerLog(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(const PointerEventData&) override { Write("down"); }
  void OnPointerUp(const PointerEventData&) override { Write("up"); }
  void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
  void OnPointerExit(const PointerEventData&) override { Write("exit"); }

 private:
  void Write(const char* kind) { log_.push_back(GetName() + " " + kind); }
  std::vector<std::string>& log_;
};

class EventSystemClicks : public UiWorld {
 protected:
  Button& ButtonAt(const char* name, Rect rect, Transform* parent = nullptr) {
    auto& button = ImageElement(name, rect, parent).GetGameObject().AddComponent<Button>();
    button.onClick.Subscribe([this, name] { clicks.push_back(name); });
    return button;
  }
  std::vector<std::string> clicks;
};

TEST_F(EventSystemClicks, PressAndReleaseOnTheSameButtonClickOnceOnRelease) {
  ButtonAt("Play", {100, 100, 200, 100});
  Press(150, 150);
  EXPECT_TRUE(clicks.empty());
  PointerAt(160, 140, true);  // held and moved within the button
  EXPECT_TRUE(clicks.empty());
  Release(170, 130);
  EXPECT_EQ(std::vector<std::string>{"Play"}, clicks);
  Release(170, 130);  // still up: nothing new
  EXPECT_EQ(1u, clicks.size());
}

TEST_F(EventSystemClicks, PressOnOneAndReleaseOnAnotherClicksNeither) {
  ButtonAt("A", {0, 0, 100, 100});
  ButtonAt("B", {200, 0, 100, 100});
  Press(50, 50);
  Release(250, 50);
  Press(250, 50);
  Release(500, 500);  // released over nothing
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemClicks, TopmostOverlappingElementTakesTheClick) {
  ButtonAt("Below", {0, 0, 400, 400});
  ButtonAt("Above", {100, 100, 100, 100});
  Tap(150, 150);
  Tap(300, 300);  // only the lower one is there
  EXPECT_EQ((std::vector<std::string>{"Above", "Below"}), clicks);

  // A later canvas, and then a higher sorting order, come on top.
  GameObject& overlay = world.CreateGameObject("Overlay");
  auto& overlayCanvas = overlay.AddComponent<Canvas>();
  ButtonAt("Overlay", {0, 0, 1080, 1920}, &overlay.GetTransform());
  clicks.clear();
  Tap(150, 150);
  canvas->SetSortingOrder(1);
  Tap(150, 150);
  overlayCanvas.SetSortingOrder(2);
  Tap(150, 150);
  EXPECT_EQ((std::vector<std::string>{"Overlay", "Above", "Overlay"}), clicks);
}

TEST_F(EventSystemClicks, InactiveDisabledAndNonTargetElementsLetThePointerThrough) {
  struct Case {
    const char* label;
    void (*hide)(Image& cover);
  };
  const Case cases[] = {
      {"inactive object", [](Image& cover) { cover.GetGameObject().SetActive(false); }},
      {"inactive parent", [](Image& cover) { cover.GetTransform().GetParent()->GetGameObject().SetActive(false); }},
      {"disabled image", [](Image& cover) { cover.SetEnabled(false); }},
      {"not a raycast target", [](Image& cover) { cover.SetRaycastTarget(false); }},
  };
  ButtonAt("Back", {0, 0, 400, 400});
  for (const Case& c : cases) {
    RectTransform& holder = Element("Holder", {0, 0, 1080, 1920});
    Button& cover = ButtonAt("Cover", {0, 0, 400, 400}, &holder.GetTransform());
    c.hide(*cover.GetComponent<Image>());
    clicks.clear();
    Tap(100, 100);
    EXPECT_EQ(std::vector<std::string>{"Back"}, clicks) << c.label;
    world.DestroyImmediate(holder.GetGameObject());
  }
}

TEST_F(EventSystemClicks, ClickOnAChildReachesTheButtonAbove) {
  Button& button = ButtonAt("Settings", {0, 0, 300, 300});
  ImageElement("Icon", {50, 50, 100, 100}, &button.GetTransform());
  auto& label = Element("Label", {0, 0, 300, 300}, &button.GetTransform()).GetGameObject().AddComponent<Text>();
  label.SetText("Settings");
  Tap(100, 100);  // over the icon, under the label
  Tap(250, 250);  // over the label only: labels are not targets, the button image is hit
  EXPECT_EQ((std::vector<std::string>{"Settings", "Settings"}), clicks);
}

TEST_F(EventSystemClicks, NonInteractableOrDisabledButtonIgnoresClicks) {
  Button& button = ButtonAt("Play", {0, 0, 100, 100});
  button.SetInteractable(false);
  Tap(50, 50);
  button.SetInteractable(true);
  button.SetEnabled(false);
  Tap(50, 50);
  EXPECT_TRUE(clicks.empty());
  button.SetEnabled(true);
  Tap(50, 50);
  EXPECT_EQ(std::vector<std::string>{"Play"}, clicks);
}

TEST_F(EventSystemClicks, ClickHandlerMayDestroyTheButton) {
  Button& button = ButtonAt("Continue", {0, 0, 100, 100});
  GameObject& object = button.GetGameObject();
  button.onClick.Subscribe([&] { world.DestroyImmediate(object); });
  Tap(50, 50);
  EXPECT_EQ(std::vector<std::string>{"Continue"}, clicks);
  Tap(50, 50);
  EXPECT_EQ(1u, clicks.size());
}

TEST_F(EventSystemClicks, ToggleFlipsOnClickAndNotifiesChangesOnly) {
  auto& toggle = ImageElement("Music", {0, 0, 100, 100}).GetGameObject().AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle.onValueChanged.Subscribe([&](bool isOn) { changes.push_back(isOn); });
  Tap(50, 50);
  EXPECT_TRUE(toggle.IsOn());
  Tap(50, 50);
  EXPECT_FALSE(toggle.IsOn());
  toggle.SetIsOn(false);  // unchanged: no notification
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ((std::vector<bool>{true, false}), changes);
  toggle.SetInteractable(false);
  Tap(50, 50);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(2u, changes.size());
}

using EventSystemNotifications = UiWorld;

TEST_F(EventSystemNotifications, HeldPointerLeavingAndReleasingNotifiesTheControl) {
  std::vector<std::string> log;
  ImageElement("Hold", {0, 0, 100, 100}).GetGameObject().AddComponent<PointerLog>(log);
  Press(50, 50);
  PointerAt(60, 60, true);  // stays on it: nothing new
  PointerAt(500, 500, true);
  Release(500, 500);  // up goes to the control that took the press
  EXPECT_EQ((std::vector<std::string>{"Hold enter", "Hold down", "Hold exit", "Hold up"}), log);
}

TEST_F(EventSystemNotifications, MovingIntoAChildExitsNothingAndLeavingExitsBoth) {
  std::vector<std::string> log;
  Image& parent = ImageElement("Parent", {0, 0, 400, 400});
  parent.GetGameObject().AddComponent<PointerLog>(log);
  ImageElement("Child", {0, 0, 100, 100}, &parent.GetTransform()).GetGameObject().AddComponent<PointerLog>(log);
  Release(300, 300);
  Release(50, 50);
  Release(300, 300);
  Release(900, 900);
  EXPECT_EQ((std::vector<std::string>{"Parent enter", "Child enter", "Child exit", "Parent exit"}), log);
}

// The pointer rests while the UI changes under it: each change must reach the next frame's hit,
// which must agree with a raycast that lays everything out afresh.
TEST_F(EventSystemNotifications, ChangesUnderARestingPointerAreFound) {
  struct Case {
    const char* label;
    Rect item;  // "Below" covers the pointer; the item starts over it or away from it
    void (*prepare)(Image& item);
    void (*change)(Image& item, Image& below);
    const char* before;
    const char* after;
  };
  const Rect over{250, 250, 100, 100};
  const Rect away{550, 550, 100, 100};
  auto none = [](Image&) {};
  auto hide = [](Image& item) { item.GetGameObject().SetActive(false); };
  const Case cases[] = {
      {"appears", over, hide, [](Image& item, Image&) { item.GetGameObject().SetActive(true); }, "Below", "Item"},
      {"is made", away, none,
       [](Image& item, Image&) {
         GameObject& made = item.GetWorld().CreateGameObject("Item", item.GetTransform().GetParent());
         auto& rect = made.AddComponent<RectTransform>();
         rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
         rect.SetPivot(Vector2(0.0f));
         rect.SetAnchoredPosition({250, 250});
         made.AddComponent<Image>();
       },
       "Below", "Item"},
      {"moves in", away, none,
       [](Image& item, Image&) { item.GetRectTransform()->SetAnchoredPosition({250, 250}); }, "Below", "Item"},
      {"grows over", away, none,
       [](Image& item, Image&) { item.GetRectTransform()->SetOffsetMin({0, 0}); }, "Below", "Item"},
      {"its parent shrinks", away, none,
       [](Image& item, Image&) { item.GetTransform().GetParent()->SetLocalScale(Vector3(0.5f)); }, "Below",
       "Item"},
      {"the screen shrinks", away, none, [](Image& item, Image&) { item.GetWorld().GetSystem<Screen>()->SetSize(540, 960); }, "Below",
       "Item"},
      {"stops being a target", over, none, [](Image& item, Image&) { item.SetRaycastTarget(false); }, "Item",
       "Below"},
      {"is disabled", over, none, [](Image& item, Image&) { item.SetEnabled(false); }, "Item", "Below"},
      {"is destroyed", over, none, [](Image& item, Image&) { item.GetWorld().DestroyImmediate(item.GetGameObject()); },
       "Item", "Below"},
      {"is put first", over, none, [](Image& item, Image&) { item.GetTransform().SetSiblingIndex(0); }, "Item",
       "Below"},
      {"gets the other as a child", over, none,
       [](Image& item, Image& below) { below.GetTransform().SetParent(&item.GetTransform(), false); }, "Item",
       "Below"},
  };
  for (const Case& c : cases) {
    screen->SetSize(1080, 1920);
    RectTransform& holder = Element("Holder", {0, 0, 1080, 1920});
    Image& below = ImageElement("Below", {0, 0, 400, 400}, &holder.GetTransform());
    Image& item = ImageElement("Item", c.item, &holder.GetTransform());
    c.prepare(item);
    Release(300, 300);
    ASSERT_NE(events->GetHovered(), nullptr) << c.label;
    EXPECT_EQ(c.before, events->GetHovered()->GetName()) << c.label;
    c.change(item, below);
    Release(300, 300);
    ASSERT_NE(events->GetHovered(), nullptr) << c.label;
    EXPECT_EQ(c.after, events->GetHovered()->GetName()) << c.label;
    EXPECT_EQ(&EventSystem::Raycast(world, {300, 300})->GetGameObject(), events->GetHovered()) << c.label;
    world.DestroyImmediate(holder.GetGameObject());
  }
}

TEST_F(EventSystemNotifications, RaycastReportsTheTopmostTargetOrNothing) {
  Image& below = ImageElement("Below", {0, 0, 400, 400});
  Image& above = ImageElement("Above", {0, 0, 100, 100});
  EXPECT_EQ(&above, EventSystem::Raycast(world, {50, 50}));
  EXPECT_EQ(&below, EventSystem::Raycast(world, {200, 200}));
  EXPECT_EQ(nullptr, EventSystem::Raycast(world, {600, 600}));
  canvas->SetEnabled(false);
  EXPECT_EQ(nullptr, EventSystem::Raycast(world, {50, 50}));
}

TEST_F(EventSystemNotifications, RaycastFindsCanvasesMadeOrRemovedSinceTheLastOne) {
  EXPECT_EQ(nullptr, EventSystem::Raycast(world, {50, 50}));
  GameObject& overlay = world.CreateGameObject("Overlay");
  overlay.AddComponent<RectTransform>();
  overlay.AddComponent<Canvas>().SetSortingOrder(1);
  Image& top = ImageElement("Top", {0, 0, 100, 100}, &overlay.GetTransform());
  EXPECT_EQ(&top, EventSystem::Raycast(world, {50, 50}));
  world.DestroyImmediate(overlay);
  Image& under = ImageElement("Under", {0, 0, 100, 100});
  EXPECT_EQ(&under, EventSystem::Raycast(world, {50, 50}));
}

TEST_F(EventSystemNotifications, RaycastFindsACanvasMovedOutFromUnderAnother) {
  GameObject& nested = world.CreateGameObject("Nested", &canvas->GetTransform());
  nested.AddComponent<RectTransform>();
  nested.AddComponent<Canvas>();
  Image& image = ImageElement("Image", {0, 0, 100, 100}, &nested.GetTransform());
  ASSERT_EQ(&image, EventSystem::Raycast(world, {50, 50}));
  nested.GetTransform().SetParent(nullptr, false);
  EXPECT_EQ(&image, EventSystem::Raycast(world, {50, 50}));
}

}  // namespace
}  // namespace engine::test
