#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The part of a sprite that nine-slice drawing keeps unstretched, in sprite pixels from each
// side: the corners keep their size, the edges stretch along one axis, the middle along both.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

// A picture for UI images: the asset path "Sprites/UI/Card" is the PNG file
// Sprites/UI/Card.png, with its border in Sprites/UI/Card.json ({"border": {"left": 40, ...}})
// when it has one. One sprite pixel is drawn as one canvas unit.
struct Sprite {
  int width = 0;   // pixels
  int height = 0;
  SpriteBorder border;
  std::vector<uint8_t> pixels;  // RGBA, rows from the bottom

  // Throws DataError naming the file when the PNG or its border file cannot be read.
  static Sprite Load(const std::filesystem::path& assetsRoot, const std::string& assetPath);
};

}  // namespace engine
