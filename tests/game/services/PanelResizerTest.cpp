/*
 * Checks that PanelResizer splits a canvas between a banner strip at the bottom and the content
 * above it. The fixture builds the panel on a 1080 by 1920 screen, and tests change the height
 * directly or through the ads manager's class-wide banner event. Pixel heights become canvas units
 * by way of the screen's safe area, which one test shrinks to show the conversion.
 */
#include "game/services/ads/PanelResizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/MediationAdsManager.h"

namespace {

using VelkGames::Ads::IAdsManager;

// A canvas with a panel whose content and banner strip stretch over the whole canvas.
class PanelResizerTest : public ::testing::Test {
 protected:
  PanelResizerTest() {
    world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
    engine::GameObject& root = world.CreateGameObject("Canvas");
    canvas = &root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    content = &Stretched("Content", root);
    banner = &Stretched("Banner", root);
    panel = &world.CreateGameObject("Panel", &root.GetTransform()).AddComponent<VelkGames::PanelResizer>();
    panel->content = content;
    panel->banner = banner;
    panel->canvasScaler = canvas;
    // The panel's fields are filled after AddComponent, so the current height is applied by hand
    // once they are set.
    panel->SetBannerHeight(IAdsManager::GetBannerHeight());
  }
  ~PanelResizerTest() override {
    // The height and its event outlive the world, so both are put back for the next test.
    IAdsManager::OnBannerChanged().Clear();
    IAdsManager::SetBannerHeight(0);
  }

  engine::RectTransform& Stretched(const char* name, engine::GameObject& parent) {
    auto& rect = world.CreateGameObject(name, &parent.GetTransform()).AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with zero offsets make the rectangle equal to its parent's;
    // later offsets then measure the distance from those edges.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
  }

  engine::World world;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* content = nullptr;
  engine::RectTransform* banner = nullptr;
  VelkGames::PanelResizer* panel = nullptr;
};

TEST_F(PanelResizerTest, NoBannerGivesTheContentTheWholePanel) {
  EXPECT_EQ(content->GetOffsetMin(), engine::Vector2(0, 0));
  EXPECT_EQ(content->GetOffsetMax(), engine::Vector2(0, 0));
  EXPECT_FLOAT_EQ(banner->GetCanvasRect().height, 0.0f);
  EXPECT_FLOAT_EQ(banner->GetCanvasRect().y, 0.0f);
}

TEST_F(PanelResizerTest, FollowsTheBannerThroughTheSdkWhileEnabled) {
  auto& ads = world.CreateGameObject("Ads").AddComponent<VelkGames::Ads::MediationAdsManager>();
  // 150 pixels on a 1920-pixel safe area is 150 canvas units at the reference height.
  ads.OnBannerShown();
  EXPECT_FLOAT_EQ(content->GetCanvasRect().y, 150.0f);
  EXPECT_FLOAT_EQ(banner->GetCanvasRect().height, 150.0f);
  // The content's bottom edge rises while its top stays at 1920, so it shrinks to 1770 and does
  // not slide.
  EXPECT_FLOAT_EQ(content->GetCanvasRect().y + content->GetCanvasRect().height, 1920.0f);

  panel->SetEnabled(false);
  // The height drops to 0 while the panel is disabled, so enabling it has to read the stored
  // height, as no new event arrives.
  ads.OnBannerHidden();
  EXPECT_FLOAT_EQ(banner->GetCanvasRect().height, 150.0f) << "a disabled panel does not follow";
  panel->SetEnabled(true);
  EXPECT_FLOAT_EQ(banner->GetCanvasRect().height, 0.0f) << "enabling applies the current height";
}

TEST_F(PanelResizerTest, ConvertsScreenPixelsThroughTheSafeArea) {
  // The safe area is 960 pixels high for 1920 canvas units, so 100 pixels become 100 * 1920 / 960
  // = 200 units.
  world.GetSystem<engine::Screen>()->SetSafeArea({0, 0, 1080, 960});
  panel->SetBannerHeight(100);
  EXPECT_FLOAT_EQ(content->GetOffsetMin().y, 200.0f);
  // The strip's top edge is anchored to the canvas top, so a strip of 200 units needs an offset of
  // 200 - 1920 = -1720.
  EXPECT_FLOAT_EQ(banner->GetOffsetMax().y, 200.0f - 1920.0f);
}

}  // namespace
