/*
 * Converts the screen's safe area from pixels to anchor fractions and gives them to the
 * RectTransform. Update compares the screen with the values last applied and refits only on a
 * difference.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Update() {
  const Screen* screen = GetWorld().GetSystem<Screen>();
  if (!screen) return;
  if (screen->GetSafeArea() == appliedArea_ && screen->GetWidth() == appliedWidth_ &&
      screen->GetHeight() == appliedHeight_) {
    return;
  }
  Apply();
}

void SafeArea::Apply() {
  const Screen* screen = GetWorld().GetSystem<Screen>();
  RectTransform* rect = GetComponent<RectTransform>();
  if (!screen || !rect || screen->GetWidth() <= 0 || screen->GetHeight() <= 0) return;
  Rect area = screen->GetSafeArea();
  Vector2 size{static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
  Vector2 min = glm::clamp(Vector2(area.x, area.y) / size, Vector2(0.0f), Vector2(1.0f));
  // Using min as the lower bound keeps the rect from turning inside out. On a screen 1000 high, an
  // area from 50 to 950 gives 0.05 and 0.95.
  Vector2 max = glm::clamp(Vector2(area.x + area.width, area.y + area.height) / size, min, Vector2(1.0f));
  rect->SetAnchors(min, max);
  rect->SetOffsetMin(Vector2(0.0f));
  rect->SetOffsetMax(Vector2(0.0f));
  // Recorded only after a fit, so an early return above leaves the old values for Update to
  // compare.
  appliedArea_ = area;
  appliedWidth_ = screen->GetWidth();
  appliedHeight_ = screen->GetHeight();
}

}  // namespace engine
