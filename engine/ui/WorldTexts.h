#pragma once
#include <vector>

#include "engine/render/FrameDescription.h"

namespace engine {

class World;

// Text labels that stand in the world rather than on a canvas (a caption over the finish, a
// hint on the floor): every enabled Text on an active object with no Canvas above it, laid out
// in the world's bold UI face, each line centred across the text's origin, the last one
// standing on it. A font size of 48 is one world unit of line height.
class WorldTexts {
 public:
  static constexpr float kFontSizePerUnit = 48.0f;
  static void Add(const World& world, std::vector<WorldTextDraw>& out);
};

}  // namespace engine
