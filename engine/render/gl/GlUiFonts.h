#pragma once
#include <filesystem>

namespace engine {

// The font files the UI is drawn in; apart from the renderer, so settings name them without GL.
struct GlUiFonts {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace engine
