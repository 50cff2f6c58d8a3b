/*
 * Turns an image into a list of triangles in pixels with texture coordinates. A partial radial
 * fill becomes a fan around the centre; everything else becomes one or nine slices laid over the
 * full rect, which are then cut to the filled box and written out as quads. Cutting comes after
 * slicing, so a fill moves the cut line without squeezing the sprite.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// An axis-aligned piece of the image and the part of the sprite it shows.
struct Slice {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
};

// The two triangles share the diagonal from min to max and wind the same way.
void AddQuad(std::vector<UiVertex>& out, const Slice& s) {
  const UiVertex a{s.min, s.uvMin}, b{{s.max.x, s.min.y}, {s.uvMax.x, s.uvMin.y}}, c{s.max, s.uvMax},
      d{{s.min.x, s.max.y}, {s.uvMin.x, s.uvMax.y}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Nine slices (fewer where a border is zero) of `rect` for a sprite with `border`.
std::vector<Slice> NineSlices(const Rect& rect, const Sprite& sprite, float borderScale) {
  float left = sprite.border.left * borderScale, right = sprite.border.right * borderScale;
  float bottom = sprite.border.bottom * borderScale, top = sprite.border.top * borderScale;
  // Borders that do not fit shrink by one common factor, which keeps their proportions: 20 and 40
  // in a width of 30 are halved to 10 and 20, leaving no middle column. Each axis shrinks by
  // itself.
  if (left + right > rect.width && left + right > 0.0f) {
    const float shrink = rect.width / (left + right);
    left *= shrink;
    right *= shrink;
  }
  if (bottom + top > rect.height && bottom + top > 0.0f) {
    const float shrink = rect.height / (bottom + top);
    bottom *= shrink;
    top *= shrink;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const auto w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  // Texture coordinates come from the unscaled border in sprite pixels, so a shrunk or scaled
  // corner still shows the whole corner of the sprite. The division needs a sprite size above
  // zero, which Build checks.
  const float us[4] = {0.0f, sprite.border.left / w, 1.0f - sprite.border.right / w, 1.0f};
  const float vs[4] = {0.0f, sprite.border.bottom / h, 1.0f - sprite.border.top / h, 1.0f};
  std::vector<Slice> slices;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // A zero border or a used-up middle gives a column or row without area.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      slices.push_back({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
    }
  }
  return slices;
}

// The slice cut to the box [lo, hi], its texture coordinates following.
bool Clip(Slice& s, Vector2 lo, Vector2 hi) {
  for (int axis = 0; axis < 2; ++axis) {
    const float a = std::max(s.min[axis], lo[axis]), b = std::min(s.max[axis], hi[axis]);
    // The x axis may already be cut when y fails, so a slice that returns false must be dropped.
    if (b <= a) return false;
    const float span = s.max[axis] - s.min[axis];
    const float uvSpan = s.uvMax[axis] - s.uvMin[axis];
    // Both ends are worked out from the old bounds before these are overwritten. A slice from 0 to
    // 10 showing 0 to 0.5, cut at 4, ends at 0.2.
    const float uvA = s.uvMin[axis] + uvSpan * (a - s.min[axis]) / span;
    const float uvB = s.uvMin[axis] + uvSpan * (b - s.min[axis]) / span;
    s.min[axis] = a;
    s.max[axis] = b;
    s.uvMin[axis] = uvA;
    s.uvMax[axis] = uvB;
  }
  return true;
}

// The point where a ray from the rect's centre at `angle` (clockwise from straight up) leaves it.
Vector2 EdgePoint(const Rect& rect, float angle) {
  Vector2 half(rect.width * 0.5f, rect.height * 0.5f);
  Vector2 direction(std::sin(angle), std::cos(angle));
  float reach = std::numeric_limits<float>::max();
  // The nearer of the vertical and horizontal sides ends the ray. A direction almost parallel to a
  // side never meets it usefully and would divide by nearly zero, so that side is passed over.
  if (std::abs(direction.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(direction.x));
  if (std::abs(direction.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(direction.y));
  return Vector2(rect.x, rect.y) + half + direction * reach;
}

// Clockwise from the top (origin 0) or the bottom (origin 1). Between the sweep's ends and the
// corners it passes, the boundary is one straight side, so one triangle each is exact.
void AddRadial(std::vector<UiVertex>& out, const Rect& rect, float fill, bool fromFar) {
  const float turn = 2.0f * std::numbers::pi_v<float>;
  const float start = fromFar ? turn * 0.5f : 0.0f;
  const float end = start + turn * fill;
  const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  std::vector<float> angles{start};
  // Angles of the four corners, clockwise from the top right; a square has them at 45, 135, 225
  // and 315 degrees. The added turn makes the two left ones positive.
  for (float corner : {std::atan2(hw, hh), std::atan2(hw, -hh), std::atan2(-hw, -hh) + turn, std::atan2(-hw, hh) + turn}) {
    // A sweep from the bottom can run past a full turn, so each corner is also tried one turn
    // later. On a square, a fill of 0.75 from the bottom runs from 180 to 450 degrees and passes
    // 225, 315 and 405, which makes four triangles.
    for (float candidate : {corner, corner + turn}) {
      if (candidate > start && candidate < end) angles.push_back(candidate);
    }
  }
  std::sort(angles.begin(), angles.end());
  angles.push_back(end);
  auto vertex = [&](Vector2 p) {
    Vector2 uv(rect.width > 0.0f ? (p.x - rect.x) / rect.width : 0.0f, rect.height > 0.0f ? (p.y - rect.y) / rect.height : 0.0f);
    return UiVertex{p, uv};
  };
  const Vector2 centre(rect.x + hw, rect.y + hh);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    out.insert(out.end(), {vertex(centre), vertex(EdgePoint(rect, angles[i])), vertex(EdgePoint(rect, angles[i + 1]))});
  }
}

}  // namespace

std::vector<UiVertex> ImageMesh::Build(const Image& image, const Rect& rect, const Sprite* sprite, float borderScale) {
  std::vector<UiVertex> out;
  const bool filled = image.GetType() == ImageType::Filled;
  const float fill = filled ? image.GetFillAmount() : 1.0f;
  // Nothing to show gives an empty list, and the code below can rely on a rect with area.
  if (fill <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return out;
  const bool fromFar = image.GetFillOrigin() == 1;
  if (filled && fill < 1.0f && image.GetFillMethod() == FillMethod::Radial360) {
    AddRadial(out, rect, fill, fromFar);
    return out;
  }
  // A null sprite, or one without size or border, is drawn as a single quad.
  const bool bordered = sprite && sprite->width > 0 && sprite->height > 0 && !sprite->border.IsEmpty();
  std::vector<Slice> slices;
  if (bordered && (image.GetType() == ImageType::Sliced || filled)) {
    slices = NineSlices(rect, *sprite, borderScale);
  } else {
    slices.push_back({{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0.0f, 0.0f}, {1.0f, 1.0f}});
  }
  Vector2 lo(rect.x, rect.y), hi(rect.x + rect.width, rect.y + rect.height);
  if (filled && fill < 1.0f) {
    const int axis = image.GetFillMethod() == FillMethod::Horizontal ? 0 : 1;
    const float length = (hi[axis] - lo[axis]) * fill;
    // Fill origin 1 keeps the far end fixed and moves the near one: for x from 10 to 110 at 0.3,
    // the box is 80 to 110 instead of 10 to 40.
    if (fromFar) lo[axis] = hi[axis] - length; else hi[axis] = lo[axis] + length;
  }
  for (Slice& slice : slices) {
    // Without a partial fill the box is the whole rect, so the slices pass through uncut.
    if (Clip(slice, lo, hi)) AddQuad(out, slice);
  }
  return out;
}

}  // namespace engine
