#pragma once
#include <filesystem>
#include <vector>

namespace engine {

// A TrueType face read with stb_truetype: what laying out text needs, and the file's bytes for
// a back end to bake its glyphs from. Only the codepoints a back end bakes (printable ASCII and
// Latin-1) have an advance; any other is laid out as nothing, as it is drawn.
class Font {
 public:
  static constexpr int kFirstCodepoint = 32;
  static constexpr int kCodepointCount = 224;

  // Throws DataError naming the file when it cannot be read as a TrueType font.
  explicit Font(const std::filesystem::path& file);

  // At a pixel size: the height from the top of a line to its baseline, and from line to line.
  float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
  float LineHeight(float pixelSize) const { return lineHeight_ * pixelSize; }
  float Advance(char32_t codepoint, float pixelSize) const;
  static bool IsBaked(char32_t codepoint) {
    return codepoint >= kFirstCodepoint && codepoint < static_cast<char32_t>(kFirstCodepoint + kCodepointCount);
  }

  const std::vector<unsigned char>& GetBytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  std::vector<float> advances_;  // per baked codepoint, at a pixel size of 1
  float ascent_ = 0.0f;          // at a pixel size of 1
  float lineHeight_ = 0.0f;
};

}  // namespace engine
