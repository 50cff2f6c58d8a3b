#pragma once
#include <optional>

#include "engine/input/PageLayout.h"

namespace engine {

// The browser page's current layout (web/loader.js keeps it); none outside the browser or
// before the page has laid one out.
std::optional<PageLayout> ReadPageLayout();

// Gives the canvas's drawing buffer the canvas's size in device pixels.
void SizeCanvasToPage(const PageLayout& layout);

}  // namespace engine
