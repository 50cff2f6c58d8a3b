// Draws the page's app icons (192 and 512 pixels square PNGs) into web/icons: the hero's round
// body on the sky-blue of the game, ringed in gold, inside the safe zone of a masked icon.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Colour {
  double r, g, b;
};

Colour Mix(const Colour& a, const Colour& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour at a point of the unit square, (0, 0) top left; edges are smoothed over one pixel.
Colour IconAt(double x, double y, double pixel) {
  const Colour skyTop{0.40, 0.74, 0.95}, skyBottom{0.53, 0.81, 0.92}, gold{0.98, 0.78, 0.20}, body{1.0, 1.0, 1.0},
      ground{0.36, 0.70, 0.36};
  Colour colour = Mix(skyTop, skyBottom, y);
  colour = Mix(colour, ground, (y - 0.72) / pixel);
  const double distance = std::hypot(x - 0.5, y - 0.5);
  colour = Mix(colour, gold, (0.30 - distance) / pixel);
  colour = Mix(colour, body, (0.22 - distance) / pixel);
  const double eye = std::min(std::hypot(x - 0.44, y - 0.45), std::hypot(x - 0.56, y - 0.45));
  return Mix(colour, {0.15, 0.15, 0.2}, (0.025 - eye) / pixel);
}

bool WriteIcon(const std::filesystem::path& file, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 3);
  const double pixel = 1.0 / size;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const Colour c = IconAt((column + 0.5) * pixel, (row + 0.5) * pixel, pixel);
      uint8_t* out = &pixels[(static_cast<size_t>(row) * size + column) * 3];
      out[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      out[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      out[2] = static_cast<uint8_t>(std::lround(c.b * 255));
    }
  }
  return stbi_write_png(file.string().c_str(), size, size, 3, pixels.data(), size * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : RIVO_WEB_ICONS_DIR;
  std::filesystem::create_directories(folder);
  for (int size : {192, 512}) {
    const std::filesystem::path file = folder / ("icon-" + std::to_string(size) + ".png");
    if (!WriteIcon(file, size)) {
      std::cerr << "MakeIcons: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return 0;
}
