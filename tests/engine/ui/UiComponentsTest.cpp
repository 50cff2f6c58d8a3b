/*
 * Checks that component values survive cloning and that bad values are handled when they are set
 * or read from JSON. The clone test fills a template with components, instantiates it and reads
 * the values back from the copy. The range test passes JSON through a component's Fields method
 * with a reading FieldVisitor: a fill amount out of range is pulled back into it, while an enum
 * number out of range throws a DataError and leaves the old value in place.
 */
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

class UiComponentsTest : public UiWorld {
 protected:
  // Runs anew for every test after the UiWorld constructor, so registering the same components
  // again in one process has to work. The render components are included because the clone test
  // puts a Camera on its template.
  UiComponentsTest() {
    RegisterUiComponents();
    RegisterRenderComponents();
  }
};

TEST_F(UiComponentsTest, CloneCarriesEveryDeclaredField) {
  GameObject& screenTemplate = world.CreateTemplate("Screen");
  auto& rootCanvas = screenTemplate.AddComponent<Canvas>();
  rootCanvas.SetReferenceResolution({720, 1280});
  rootCanvas.SetMatchWidthOrHeight(1.0f);
  rootCanvas.SetSortingOrder(3);
  // The template gets a child too, so the clone has to copy the hierarchy and not just the root's
  // components.
  world.CreateTemplate("Safe", &screenTemplate.GetTransform()).AddComponent<SafeArea>();
  auto& rect = screenTemplate.AddComponent<RectTransform>();
  rect.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({5, -6});
  rect.SetSizeDelta({70, 80});
  auto& label = screenTemplate.AddComponent<Text>();
  label.SetText("Level 3");
  label.SetFontSize(64);
  label.SetAlignment(TextAlignment::MiddleCenter);
  label.SetColor({0.5f, 0.25f, 1.0f, 0.75f});
  // Labels let the pointer through and images catch it unless told otherwise, so both flags are
  // set against their defaults; a clone that lost the field would show it.
  label.SetRaycastTarget(true);
  auto& bar = screenTemplate.AddComponent<Image>();
  bar.SetSprite("Sprites/HealthBar");
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Vertical);
  bar.SetFillOrigin(1);
  bar.SetFillAmount(0.4f);
  bar.SetRaycastTarget(false);
  screenTemplate.AddComponent<Button>().SetInteractable(false);
  auto& toggle = screenTemplate.AddComponent<Toggle>();
  toggle.SetIsOnWithoutNotify(true);
  auto& camera = screenTemplate.AddComponent<Camera>();
  camera.SetFieldOfView(45);
  camera.SetNearClipPlane(0.1f);
  camera.SetFarClipPlane(250);

  GameObject* clone = Instantiate(world, screenTemplate);
  // The checks below go through this pointer, so the test has to stop here if there is no clone.
  ASSERT_NE(nullptr, clone);
  auto* c = clone->GetComponent<Canvas>();
  EXPECT_EQ(Vector2(720, 1280), c->GetReferenceResolution());
  EXPECT_EQ(1.0f, c->GetMatchWidthOrHeight());
  EXPECT_EQ(3, c->GetSortingOrder());
  EXPECT_NE(nullptr, clone->GetTransform().Find("Safe")->GetGameObject().GetComponent<SafeArea>());
  auto* r = clone->GetComponent<RectTransform>();
  EXPECT_EQ(Vector2(0.1f, 0.2f), r->GetAnchorMin());
  EXPECT_EQ(Vector2(0.9f, 0.8f), r->GetAnchorMax());
  EXPECT_EQ(Vector2(0, 1), r->GetPivot());
  EXPECT_EQ(Vector2(5, -6), r->GetAnchoredPosition());
  EXPECT_EQ(Vector2(70, 80), r->GetSizeDelta());
  auto* t = clone->GetComponent<Text>();
  EXPECT_EQ("Level 3", t->GetText());
  EXPECT_EQ(64, t->GetFontSize());
  EXPECT_EQ(TextAlignment::MiddleCenter, t->GetAlignment());
  EXPECT_EQ((Color{0.5f, 0.25f, 1.0f, 0.75f}), t->GetColor());
  EXPECT_TRUE(t->IsRaycastTarget());
  auto* i = clone->GetComponent<Image>();
  EXPECT_EQ("Sprites/HealthBar", i->GetSprite());
  EXPECT_EQ(ImageType::Filled, i->GetType());
  EXPECT_EQ(FillMethod::Vertical, i->GetFillMethod());
  EXPECT_EQ(1, i->GetFillOrigin());
  // Compared exactly, since a copied float must come out as the same number, with no arithmetic in
  // between to excuse a difference.
  EXPECT_EQ(0.4f, i->GetFillAmount());
  EXPECT_FALSE(i->IsRaycastTarget());
  EXPECT_FALSE(clone->GetComponent<Button>()->IsInteractable());
  EXPECT_TRUE(clone->GetComponent<Toggle>()->IsOn());
  auto* cam = clone->GetComponent<Camera>();
  EXPECT_EQ(45.0f, cam->GetFieldOfView());
  EXPECT_EQ(0.1f, cam->GetNearClipPlane());
  EXPECT_EQ(250.0f, cam->GetFarClipPlane());
}

TEST_F(UiComponentsTest, BadValuesAreRejectedOrKeptInRange) {
  Image& image = ImageElement("Image", {});
  // The JSON holds a single member, so this also needs the other fields to be optional when read.
  Json fields = Json::parse(R"({"fillAmount": 1.5})");
  FieldVisitor reader(FieldVisitor::Mode::Read, fields);
  image.Fields(reader);
  EXPECT_EQ(1.0f, image.GetFillAmount());
  image.SetFillAmount(-2.0f);
  EXPECT_EQ(0.0f, image.GetFillAmount());
  // Zero over zero is NaN, for which every ordering comparison is false, so a clamp made of
  // comparisons alone could let it through; it has to end up as 0.
  image.SetFillAmount(0.0f / 0.0f);  // a ratio over an unset maximum
  EXPECT_EQ(0.0f, image.GetFillAmount());

  Json badMethod = Json::parse(R"({"fillMethod": 7})");
  // The last argument is the path put before the member name in the error message.
  FieldVisitor methodReader(FieldVisitor::Mode::Read, badMethod, nullptr, "Bar.Image");
  try {
    image.Fields(methodReader);
    // FAIL leaves the test at once, so the check after the catch block runs only when the value
    // was refused.
    FAIL() << "an out-of-range fill method was accepted";
  } catch (const DataError& error) {
    EXPECT_STREQ("member 'Bar.Image.fillMethod': 7 is out of range (0 to 2)", error.what());
  }
  // The refused 7 must not have been stored before the throw.
  EXPECT_EQ(FillMethod::Horizontal, image.GetFillMethod());

  Text& label = ImageElement("Label", {}).GetGameObject().AddComponent<Text>();
  Json badAlignment = Json::parse(R"({"alignment": -1})");
  FieldVisitor alignmentReader(FieldVisitor::Mode::Read, badAlignment);
  EXPECT_THROW(label.Fields(alignmentReader), DataError);
  // Below the range is refused just like above it, and the label keeps its first alignment.
  EXPECT_EQ(TextAlignment::UpperLeft, label.GetAlignment());
}

}  // namespace
}  // namespace engine::test
