#include "engine/render/gl/GlFonts.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/UiFonts.h"

namespace engine {

void GlFonts::AddBaked(std::vector<BakedFace> baked) {
  for (BakedFace& face : baked) baked_.insert_or_assign(face.face, std::move(face.atlas));
}

const GlFont* GlFonts::Get(const World& world, FontStyle style) {
  const UiFonts* fonts = world.GetSystem<UiFonts>();
  const Font* face = fonts ? fonts->Get(style) : nullptr;
  if (!face) return nullptr;
  std::unique_ptr<GlFont>& font = uploaded_[face];
  if (!font) {
    if (auto ready = baked_.extract(face)) {
      font = std::make_unique<GlFont>(std::move(ready.mapped()));
    } else {
      font = std::make_unique<GlFont>(FontAtlas(*face));
    }
  }
  return font.get();
}

std::vector<BakedFace> GlFonts::Bake(const World& world) {
  std::vector<BakedFace> baked;
  const UiFonts* fonts = world.GetSystem<UiFonts>();
  if (!fonts) return baked;
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    const Font* face = fonts->Get(style);
    if (!face) continue;
    try {
      baked.push_back({face, FontAtlas(*face)});
    } catch (const std::runtime_error&) {
      // baked again on first use, where the failure is reported as a drawing one
    }
  }
  return baked;
}

}  // namespace engine
