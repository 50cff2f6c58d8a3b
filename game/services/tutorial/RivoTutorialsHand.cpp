/*
 * Sways the hand along a sine around the anchored position that Start reads. Each place is
 * computed afresh from home and the elapsed time, so no drift builds up.
 */
#include "game/services/tutorial/RivoTutorialsHand.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

void RivoTutorialsHand::Fields(engine::FieldVisitor& v) {
  v("swayDistance", swayDistance);
  v("swaySeconds", swaySeconds);
}

void RivoTutorialsHand::Start() {
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) home = rect->GetAnchoredPosition();
  shownSince = GetTime().unscaledTime;
}

void RivoTutorialsHand::Update() {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect || swaySeconds <= 0.0f) return;
  // With 1.6 seconds a sway, 0.4 seconds gives a phase of 0.25 and a sine of 1: the full +180
  // units.
  const double phase = (GetTime().unscaledTime - shownSince) / swaySeconds;
  const auto offset = static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979));
  rect->SetAnchoredPosition(home + engine::Vector2(offset * swayDistance, 0.0f));
}
