#include "engine/ui/WorldTexts.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"

namespace engine {

void WorldTexts::Add(const World& world, std::vector<WorldTextDraw>& out) {
  const UiFonts* fonts = world.GetSystem<UiFonts>();
  const Font* font = fonts ? fonts->Get(FontStyle::Bold) : nullptr;
  if (!font) return;
  constexpr float kUnwrapped = 1e6f;  // world units: wide enough that no line breaks but at '\n'
  for (const Text* text : world.FindObjectsOfType<Text>()) {
    if (!text->IsEnabled() || text->GetText().empty() || text->GetComponentInParent<Canvas>(true)) continue;
    const float lineHeight = static_cast<float>(text->GetFontSize()) / kFontSizePerUnit;
    const float glyphSize = lineHeight / font->LineHeight(1.0f);
    // Laid out from x = 0 and centred line by line, so no large offset eats the precision.
    const TextLayout layout =
        TextLayout::Of(*font, text->GetText(), TextAlignment::LowerLeft, {0.0f, 0.0f, kUnwrapped, 0.0f}, glyphSize);
    WorldTextDraw& draw = out.emplace_back(WorldTextDraw{text->GetTransform().GetLocalToWorldMatrix(), {}, glyphSize, text->GetColor()});
    for (const TextLine& line : layout.lines) draw.lines.push_back({line.glyphs, {-line.width / 2, line.pen.y}});
  }
}

}  // namespace engine
