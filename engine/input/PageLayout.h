#pragma once

namespace engine {

class Screen;

// What a browser page tells of the canvas it laid out: its size in CSS pixels, the device pixel
// ratio and the safe-area insets (CSS pixels from each edge, 0 where nothing covers it).
struct PageLayout {
  double cssWidth = 0;
  double cssHeight = 0;
  double pixelRatio = 1;
  double insetTop = 0;
  double insetRight = 0;
  double insetBottom = 0;
  double insetLeft = 0;

  bool operator==(const PageLayout&) const = default;
};

// The logical screen for a layout: `logicalWidth` pixels across, as tall as the canvas's shape
// makes it, with the safe area inside the insets.
void FitScreenToPage(const PageLayout& layout, int logicalWidth, Screen& screen);

}  // namespace engine
