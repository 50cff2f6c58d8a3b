/*
 * Loads a sprite from a PNG and an optional JSON file of the same name that holds its border.
 * Pixels are stored as four bytes each, bottom row first. Unreadable images and invalid borders
 * end in a DataError that names the file.
 */
#include "engine/ui/Sprite.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace {

// A side left out counts as 0; one that is present must be a number within the sprite's size on
// its axis.
float BorderSide(const Json& border, const char* side, float limit, const std::string& file) {
  if (!border.contains(side)) return 0.0f;
  const Json& value = border.at(side);
  if (!value.is_number() || value.get<float>() < 0.0f || value.get<float>() > limit) {
    throw DataError(file + ": member 'border." + side + "' must be a number from 0 to " + std::to_string(static_cast<int>(limit)));
  }
  return value.get<float>();
}

SpriteBorder ReadBorder(const std::filesystem::path& file, const Sprite& sprite) {
  // No file, or one without a border member, means a sprite without a border.
  if (!std::filesystem::exists(file)) return {};
  const Json json = ReadJsonFile(file, file.string());
  if (!json.is_object() || !json.contains("border")) return {};
  const Json& border = json.at("border");
  if (!border.is_object()) throw DataError(file.string() + ": member 'border' must be an object");
  const auto w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  SpriteBorder result{BorderSide(border, "left", w, file.string()), BorderSide(border, "bottom", h, file.string()),
                      BorderSide(border, "right", w, file.string()), BorderSide(border, "top", h, file.string())};
  // Sides that pass alone can still overlap: 6 and 6 on a sprite 10 wide.
  if (result.left + result.right > w || result.bottom + result.top > h) {
    throw DataError(file.string() + ": member 'border' is wider or taller than the sprite");
  }
  return result;
}

}  // namespace

Sprite Sprite::Load(const std::filesystem::path& assetsRoot, const std::string& assetPath) {
  const std::filesystem::path png = assetsRoot / (assetPath + ".png");
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
  if (!data) throw DataError("sprite " + png.string() + " cannot be read as a PNG: " + stbi_failure_reason());
  Sprite sprite;
  sprite.width = width;
  sprite.height = height;
  const size_t row = static_cast<size_t>(width) * 4;
  sprite.pixels.resize(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // stb gives the top row first, so rows are copied in reverse: with a height of 4, row 0 lands
    // in row 3.
    std::memcpy(sprite.pixels.data() + static_cast<size_t>(height - 1 - y) * row, data + static_cast<size_t>(y) * row, row);
  }
  stbi_image_free(data);
  // Comes after width and height are set, since the border is checked against them.
  sprite.border = ReadBorder(assetsRoot / (assetPath + ".json"), sprite);
  return sprite;
}

}  // namespace engine
