#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Text.h"

namespace engine {

class GlFonts;
class GlProgram;
class Image;
class Text;
class World;

// Draws the UI over the frame: images with their sprites (PNG files under the world's assets
// folder, loaded on first use), tinted, sliced and filled; the lines the draw list laid out,
// in the world's UiFonts as the shared atlases give them, with their outline; everything turned
// by the rotation and scale of its element. Needs a current GL context for its whole life.
class GlUiRenderer {
 public:
  explicit GlUiRenderer(GlFonts& fonts);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  void Draw(const World& world);

 private:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
  };
  // A run of vertices drawn with one texture.
  struct Batch {
    unsigned texture = 0;
    bool alphaOnly = false;  // a font atlas: its red channel is the coverage
    size_t first = 0;
    size_t count = 0;
  };
  struct LoadedSprite {
    std::unique_ptr<Sprite> sprite;  // null when the file could not be read
    unsigned texture = 0;
  };

  const LoadedSprite& GetSprite(const World& world, const std::string& path);
  void AddImage(const World& world, const Image& image, const UiDrawItem& item);
  void AddText(const World& world, const Text& text, const UiDrawItem& item);
  void Add(unsigned texture, bool alphaOnly, const Vertex& vertex);

  GlFonts& fonts_;
  std::unique_ptr<GlProgram> program_;
  unsigned white_ = 0;  // 1x1 texture for images without a sprite
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  std::unordered_map<std::string, LoadedSprite> sprites_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace engine
