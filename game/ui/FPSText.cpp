#include "game/ui/FPSText.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"

void FPSText::Fields(engine::FieldVisitor& v) { v("fpsText", fpsText); }

void FPSText::Start() { StartRoutine(Refresh()); }

engine::Routine FPSText::Refresh() {
  const engine::WaitSeconds second{1.0f};
  while (true) {
    float deltaTime = GetTime().deltaTime;
    // A frame of stopped time has no rate; the label keeps its last figure.
    if (fpsText && deltaTime > 0.0f) fpsText->SetText("FPS - " + std::to_string(std::lround(1.0f / deltaTime)));
    co_await second;
  }
}
