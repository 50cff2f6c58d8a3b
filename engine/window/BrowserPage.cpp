/*
 * Reads the browser page's layout from JavaScript and sizes the canvas to match. Outside the
 * browser build, reading yields nothing and sizing does nothing.
 */
#include "engine/window/BrowserPage.h"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

// The page keeps its layout in Module.rivoPage (web/loader.js); seven numbers, or none.
EM_JS(int, rivo_read_page_layout, (double* out), {
  const page = Module["rivoPage"];
  if (!page) return 0;
  const values = [page.cssWidth, page.cssHeight, page.pixelRatio, page.insets.top, page.insets.right,
                  page.insets.bottom, page.insets.left];
  for (let i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = Number(values[i]) || 0;
  return 1;
});
#endif

namespace engine {

std::optional<PageLayout> ReadPageLayout() {
#ifdef __EMSCRIPTEN__
  double values[7] = {};
  // A page without a positive width and height counts as not laid out yet.
  if (!rivo_read_page_layout(values) || values[0] <= 0 || values[1] <= 0) return std::nullopt;
  // The order must match the script's array. A missing pixel ratio arrives as 0 and becomes 1.
  return PageLayout{values[0], values[1], values[2] > 0 ? values[2] : 1.0, values[3], values[4], values[5], values[6]};
#else
  return std::nullopt;
#endif
}

void SizeCanvasToPage([[maybe_unused]] const PageLayout& layout) {
#ifdef __EMSCRIPTEN__
  // CSS size times pixel ratio, rounded: 412 at 2.625 is 1081.5, so 1082 pixels.
  emscripten_set_canvas_element_size("#canvas", static_cast<int>(std::lround(layout.cssWidth * layout.pixelRatio)),
                                     static_cast<int>(std::lround(layout.cssHeight * layout.pixelRatio)));
#endif
}

}  // namespace engine
