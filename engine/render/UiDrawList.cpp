/*
 * Turns the world's UI graphics into an ordered list of draw items, and turns one image into the
 * triangles that cover its shown part. The two functions are independent and keep no state:
 * Collect gathers and sorts what WalkUi reports, while ImageShape works on a single image and
 * rect. Positions are in screen pixels with y up.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayoutWalk.h"

namespace engine {
namespace {

// Two triangles that share the diagonal from (x0, y0) to (x1, y1), both counter-clockwise with y
// up.
void AddRect(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// The point where a ray from the rect's centre at `angle` (clockwise from straight up) leaves it.
Vector2 EdgePoint(const Rect& rect, float angle) {
  Vector2 half(rect.width * 0.5f, rect.height * 0.5f);
  Vector2 direction(std::sin(angle), std::cos(angle));
  // The nearer of the two sides the ray can hit decides. For a 4 x 2 rect at 45 degrees the
  // distances are 2.83 and 1.41, so the ray leaves at (1, 1) from the centre. A direction almost
  // parallel to a side skips that division by nearly zero.
  float reach = std::numeric_limits<float>::max();
  if (std::abs(direction.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(direction.x));
  if (std::abs(direction.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(direction.y));
  return Vector2(rect.x, rect.y) + half + direction * reach;
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect(const World& world) {
  std::vector<PlacedGraphic> placed;
  WalkUi(world, [&](const PlacedGraphic& each) { placed.push_back(each); });
  // The keys compare from left to right, so a canvas with a higher sorting order lands later, and
  // thus on top, whatever its place in the hierarchy.
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedGraphic& a, const PlacedGraphic& b) {
    return std::tie(a.sortingOrder, a.canvasIndex, a.graphicIndex) < std::tie(b.sortingOrder, b.canvasIndex, b.graphicIndex);
  });
  std::vector<UiDrawItem> items;
  items.reserve(placed.size());
  for (const PlacedGraphic& each : placed) items.push_back({each.graphic, each.screenRect, each.scaleFactor});
  return items;
}

std::vector<Vector2> UiDrawList::ImageShape(const Image& image, const Rect& rect) {
  std::vector<Vector2> out;
  float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  // Only a Filled image reads its fill amount; other types count as full and end in the whole-rect
  // case below.
  float fill = image.GetType() == ImageType::Filled ? image.GetFillAmount() : 1.0f;
  if (fill <= 0.0f) return out;
  if (image.GetType() == ImageType::Simple || fill >= 1.0f) {
    AddRect(out, x0, y0, x1, y1);
    return out;
  }
  bool fromFar = image.GetFillOrigin() == 1;
  switch (image.GetFillMethod()) {
    case FillMethod::Horizontal:
      // With x = 10, width = 100 and fill = 0.25, origin 0 covers 10 to 35 and origin 1 covers 85
      // to 110.
      if (fromFar) x0 = x1 - rect.width * fill; else x1 = x0 + rect.width * fill;
      AddRect(out, x0, y0, x1, y1);
      break;
    case FillMethod::Vertical:
      if (fromFar) y0 = y1 - rect.height * fill; else y1 = y0 + rect.height * fill;
      AddRect(out, x0, y0, x1, y1);
      break;
    case FillMethod::Radial360: {
      // Clockwise from the top (origin 0) or the bottom (origin 1). Between the sweep's ends and
      // the corners it passes, the boundary is one straight side, so one triangle each is exact.
      const float turn = 2.0f * std::numbers::pi_v<float>;
      const float start = fromFar ? turn * 0.5f : 0.0f;
      const float end = start + turn * fill;
      const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
      std::vector<float> angles{start};
      // Corner angles run from top right clockwise to top left; adding a turn brings the two
      // negative atan2 results into 0 to 2 pi. A sweep from the bottom can pass a full turn, hence
      // the second candidate: on a square, origin 1 with fill 0.75 runs from 180 to 450 degrees
      // and passes 225, 315 and 405, giving four triangles.
      for (float corner : {std::atan2(hw, hh), std::atan2(hw, -hh), std::atan2(-hw, -hh) + turn, std::atan2(-hw, hh) + turn}) {
        for (float candidate : {corner, corner + turn}) {
          if (candidate > start && candidate < end) angles.push_back(candidate);
        }
      }
      std::sort(angles.begin(), angles.end());
      angles.push_back(end);
      Vector2 centre(rect.x + hw, rect.y + hh);
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.insert(out.end(), {centre, EdgePoint(rect, angles[i]), EdgePoint(rect, angles[i + 1])});
      }
      break;
    }
  }
  return out;
}

}  // namespace engine
