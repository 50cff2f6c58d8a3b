/*
 * Fits a panel's content and banner areas to the banner's height. Awake starts with no banner;
 * OnEnable applies the current height and then subscribes SetBannerHeight to later changes, until
 * OnDisable unsubscribes it.
 */
#include "game/services/ads/PanelResizer.h"

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/IAdsManager.h"

namespace VelkGames {

void PanelResizer::Fields(engine::FieldVisitor& v) {
  v("content", content);
  v("banner", banner);
  v("canvasScaler", canvasScaler);
}

void PanelResizer::Awake() { SetBannerHeight(0); }

void PanelResizer::OnEnable() {
  SetBannerHeight(Ads::IAdsManager::GetBannerHeight());
  Ads::IAdsManager::OnBannerChanged().Subscribe<&PanelResizer::SetBannerHeight>(this);
}

void PanelResizer::OnDisable() { Ads::IAdsManager::OnBannerChanged().Unsubscribe<&PanelResizer::SetBannerHeight>(this); }

void PanelResizer::SetBannerHeight(int32_t height) {
  // Runs from Awake on, so an unset reference leaves the layout as it is.
  if (!content || !banner || !canvasScaler) return;
  const float referenceHeight = canvasScaler->GetReferenceResolution().y;
  const engine::Screen* screen = GetWorld().GetSystem<engine::Screen>();
  const float safeHeight = screen ? screen->GetSafeArea().height : engine::Canvas::kReferenceResolution.y;
  if (safeHeight <= 0.0f) return;
  // Converts screen pixels to canvas units: with a reference height of 1920 and a safe height of
  // 960, a 100-pixel banner gives h = 200.
  const float h = referenceHeight * static_cast<float>(height) / safeHeight;
  content->SetOffsetMin({0.0f, h});
  content->SetOffsetMax({0.0f, 0.0f});
  banner->SetOffsetMin({0.0f, 0.0f});
  // With those numbers the top offset is 200 - 1920 = -1720.
  banner->SetOffsetMax({0.0f, content->GetOffsetMin().y - referenceHeight});
}

}  // namespace VelkGames
