/*
 * Flattens the UI into a sorted list of draw items. The layout walk supplies placed graphics in
 * hierarchy order, sorting puts them back to front, and labels then get their text laid out.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayoutWalk.h"

namespace engine {

std::vector<UiDrawItem> UiDrawList::Collect(const World& world) {
  std::vector<PlacedGraphic> placed;
  WalkUi(world, [&](const PlacedGraphic& each) { placed.push_back(each); });
  // Sorting is needed because a canvas met early in the walk may have a higher sorting order than
  // a later one.
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedGraphic& a, const PlacedGraphic& b) {
    return std::tie(a.sortingOrder, a.canvasIndex, a.graphicIndex) < std::tie(b.sortingOrder, b.canvasIndex, b.graphicIndex);
  });
  std::vector<UiDrawItem> items;
  items.reserve(placed.size());
  for (const PlacedGraphic& each : placed) {
    UiDrawItem& item = items.emplace_back(UiDrawItem{each.graphic, each.screenRect, each.scaleFactor, each.GetScreenTurn(), {}});
    if (const auto* text = dynamic_cast<const Text*>(each.graphic)) item.text = TextLayout::Of(world, *text, each.screenRect, each.scaleFactor);
  }
  return items;
}

}  // namespace engine
