/*
 * Loads a TrueType file into memory and reduces its metrics to a pixel size of 1, so measuring
 * text at another size takes one multiplication. The stb font info lasts only as long as the
 * constructor; the bytes stay for a back end.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/data/DataError.h"

namespace engine {

Font::Font(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // A file that cannot be opened leaves no bytes, so emptiness is tested before stb looks at the
  // data.
  if (bytes_.empty() || stbtt_GetFontOffsetForIndex(bytes_.data(), 0) < 0 ||
      !stbtt_InitFont(&info, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0))) {
    throw DataError("font " + file.string() + " cannot be read as a TrueType font");
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  ascent_ = static_cast<float>(ascent) * scale;
  // stb gives descent as a negative number below the baseline, so subtracting it adds to the
  // height.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;
  for (int codepoint = kFirstCodepoint; codepoint < kFirstCodepoint + kCodepointCount; ++codepoint) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
    advances_.push_back(static_cast<float>(advance) * scale);
  }
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
  return IsBaked(codepoint) ? advances_[codepoint - kFirstCodepoint] * pixelSize : 0.0f;
}

}  // namespace engine
