#pragma once
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/gl/GlFont.h"
#include "engine/ui/Text.h"

namespace engine {

class World;

// Baked ahead, off the thread that draws: a face and its atlas.
struct BakedFace {
  const Font* face = nullptr;
  FontAtlas atlas;
};

// The world's UI faces as textures, one per face, shared by the UI and world-space texts. A face
// baked ahead is only uploaded; any other is baked on first use. Needs a current GL context.
class GlFonts {
 public:
  void AddBaked(BakedFace baked);
  // Null when the world has no such face.
  const GlFont* Get(const World& world, FontStyle style);

  // The world's face of that style, read and baked; none when it has none or it cannot be
  // baked (it is then tried again on first use, which reports the failure). No GL.
  static std::optional<BakedFace> Bake(const World& world, FontStyle style);

 private:
  std::unordered_map<const Font*, FontAtlas> baked_;
  std::unordered_map<const Font*, std::unique_ptr<GlFont>> uploaded_;
};

}  // namespace engine
