#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"

namespace engine {

class Image;
struct Sprite;

struct UiVertex {
  Vector2 position;  // pixels
  Vector2 uv;        // on the sprite, (0, 0) at its bottom-left corner
};

// The triangles (three vertices each) that cover the shown part of an image inside `rect`.
// A sliced image keeps its sprite's border unstretched (borders shrink together when the rect is
// too small for them); a horizontal or vertical fill of a sprite with a border is sliced too, then
// cut at the fill line, so a rounded bar keeps its round end; a radial fill maps the sprite whole.
// `borderScale` is pixels per sprite pixel (the canvas scale factor).
class ImageMesh {
 public:
  static std::vector<UiVertex> Build(const Image& image, const Rect& rect, const Sprite* sprite, float borderScale);
};

}  // namespace engine
