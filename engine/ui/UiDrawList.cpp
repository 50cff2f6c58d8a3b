#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/UiLayoutWalk.h"

namespace engine {

std::vector<UiDrawItem> UiDrawList::Collect(const World& world) {
  std::vector<PlacedGraphic> placed;
  WalkUi(world, [&](const PlacedGraphic& each) { placed.push_back(each); });
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedGraphic& a, const PlacedGraphic& b) {
    return std::tie(a.sortingOrder, a.canvasIndex, a.graphicIndex) < std::tie(b.sortingOrder, b.canvasIndex, b.graphicIndex);
  });
  std::vector<UiDrawItem> items;
  items.reserve(placed.size());
  for (const PlacedGraphic& each : placed) items.push_back({each.graphic, each.screenRect, each.scaleFactor, each.GetScreenTurn()});
  return items;
}

}  // namespace engine
