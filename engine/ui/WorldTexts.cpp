#include "engine/ui/WorldTexts.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

void WorldTexts::Add(const World& world, std::vector<WorldTextDraw>& out) {
  for (const Text* text : world.FindObjectsOfType<Text>()) {
    if (!text->IsEnabled() || text->GetText().empty() || text->GetComponentInParent<Canvas>(true)) continue;
    out.push_back({text->GetTransform().GetLocalToWorldMatrix(), text->GetText(),
                   static_cast<float>(text->GetFontSize()) / kFontSizePerUnit, text->GetColor()});
  }
}

}  // namespace engine
