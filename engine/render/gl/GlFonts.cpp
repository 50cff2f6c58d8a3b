/*
 * Finds the world's face for a style and hands out its texture, uploading each face once. Bake can
 * run ahead without GL, AddBaked stores its result, and Get consumes it.
 */
#include "engine/render/gl/GlFonts.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

const Font* FaceOf(const World& world, FontStyle style) {
  const UiFonts* fonts = world.GetSystem<UiFonts>();
  return fonts ? fonts->Get(style) : nullptr;
}

}  // namespace

void GlFonts::AddBaked(BakedFace baked) { baked_.insert_or_assign(baked.face, std::move(baked.atlas)); }

const GlFont* GlFonts::Get(const World& world, FontStyle style) {
  const Font* face = FaceOf(world, style);
  if (!face) return nullptr;
  // The slot is made before baking; if baking throws, it stays null and the next call tries again.
  std::unique_ptr<GlFont>& font = uploaded_[face];
  if (!font) {
    // Extracting moves the atlas out, so no second copy of its pixels is kept.
    if (auto ready = baked_.extract(face)) {
      font = std::make_unique<GlFont>(std::move(ready.mapped()));
    } else {
      font = std::make_unique<GlFont>(FontAtlas(*face));
    }
  }
  return font.get();
}

std::optional<BakedFace> GlFonts::Bake(const World& world, FontStyle style) {
  const Font* face = FaceOf(world, style);
  if (!face) return std::nullopt;
  try {
    return BakedFace{face, FontAtlas(*face)};
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace engine
