/*
 * Scales a page's canvas and insets from CSS pixels to logical pixels and stores them in the
 * screen.
 */
#include "engine/input/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"

namespace engine {

void FitScreenToPage(const PageLayout& layout, int logicalWidth, Screen& screen) {
  // The width must not be 0. A 360 by 640 canvas at logicalWidth 1080 gives scale 3 and height
  // 1920.
  const double scale = logicalWidth / layout.cssWidth;  // logical pixels per CSS pixel
  const int logicalHeight = std::max(1, static_cast<int>(std::lround(layout.cssHeight * scale)));
  // SetSize resets the safe area to the whole screen, so it must come before SetSafeArea.
  screen.SetSize(logicalWidth, logicalHeight);
  const auto inset = [scale](double css) { return static_cast<float>(std::max(0.0, css) * scale); };
  const float left = inset(layout.insetLeft), right = inset(layout.insetRight);
  const float top = inset(layout.insetTop), bottom = inset(layout.insetBottom);
  screen.SetSafeArea({left, bottom, std::max(0.0f, static_cast<float>(logicalWidth) - left - right),
                      std::max(0.0f, static_cast<float>(logicalHeight) - top - bottom)});
}

}  // namespace engine
