/*
 * Checks the triangle lists that ImageMesh::Build makes for plain, sliced and filled images, and
 * the pixels and border that Sprite::Load reads from fixture files. The mesh tests build an Image
 * over a rect and measure the result with three helpers: bounds show where the shape lies, area
 * shows gaps or overlaps that bounds would miss, and a texture lookup at a point shows which part
 * of the sprite lands there. The helpers read every three vertices as a separate triangle.
 */
#include "engine/ui/ImageMesh.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine::test {
namespace {

// Built from the path the compiler saw for this source, so the fixtures folder must still be there
// when the tests run.
const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Adds up the triangles without regard to winding, so a patch covered twice counts twice and makes
// the total too large.
float Area(const std::vector<UiVertex>& triangles) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 a = triangles[i + 1].position - triangles[i].position, b = triangles[i + 2].position - triangles[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

Rect Bounds(const std::vector<UiVertex>& vertices) {
  // The start values lie far outside the rects used here, so the first vertex replaces them; an
  // empty list would leave them and give a negative size.
  Vector2 low(1e9f), high(-1e9f);
  for (const UiVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The texture coordinate drawn at a point, from the triangle that holds it.
Vector2 UvAt(const std::vector<UiVertex>& triangles, Vector2 p) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const UiVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    const float d = (b.position.y - c.position.y) * (a.position.x - c.position.x) + (c.position.x - b.position.x) * (a.position.y - c.position.y);
    if (std::abs(d) < 1e-6f) continue;
    const float wa = ((b.position.y - c.position.y) * (p.x - c.position.x) + (c.position.x - b.position.x) * (p.y - c.position.y)) / d;
    const float wb = ((c.position.y - a.position.y) * (p.x - c.position.x) + (a.position.x - c.position.x) * (p.y - c.position.y)) / d;
    const float wc = 1.0f - wa - wb;
    // Inside a triangle all three weights are non-negative. The small slack lets points on an edge
    // count, and the first triangle that holds the point wins.
    if (wa >= -1e-4f && wb >= -1e-4f && wc >= -1e-4f) return a.uv * wa + b.uv * wb + c.uv * wc;
  }
  return Vector2(-1.0f);
}

TEST(ImageMesh, FilledImagesCoverTheirFillAmountFromTheirOrigin) {
  Image image;
  const Rect rect{10, 20, 200, 100};
  struct Case {
    ImageType type;
    FillMethod method;
    int origin;
    float fill;
    Rect expectedBounds;  // empty width: no shape
    float expectedArea = 0.0f;  // 0: the bounds' area
  };
  // The 8750 comes from a 135 degree sweep (0.375 of 360) about the centre (110, 70). The right
  // half is 100 x 100 = 10000, and the sweep ends at (160, 20) on the bottom edge, leaving out a
  // triangle of 50 * 50 / 2 = 1250. The bounds equal those of the half fill, so only the area
  // tells the two apart.
  const Case cases[] = {
      {ImageType::Simple, FillMethod::Horizontal, 0, 0.25f, {10, 20, 200, 100}},  // fill ignored
      {ImageType::Sliced, FillMethod::Horizontal, 0, 0.25f, {10, 20, 200, 100}},  // fill ignored
      {ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Vertical, 0, 0.5f, {10, 20, 200, 50}},
      {ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {10, 70, 200, 50}},
      {ImageType::Filled, FillMethod::Radial360, 0, 0.5f, {110, 20, 100, 100}},  // clockwise from the top
      {ImageType::Filled, FillMethod::Radial360, 1, 0.5f, {10, 20, 100, 100}},   // clockwise from the bottom
      {ImageType::Filled, FillMethod::Radial360, 0, 0.375f, {110, 20, 100, 100}, 8750},  // past two corners
      {ImageType::Filled, FillMethod::Horizontal, 0, 0.0f, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << static_cast<int>(c.method) << " origin "
                                    << c.origin << " fill " << c.fill);
    // One image serves all cases, so each case sets all four properties and nothing carries over.
    image.SetType(c.type);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.fill);
    std::vector<UiVertex> shape = ImageMesh::Build(image, rect, nullptr, 1.0f);
    if (c.expectedBounds.width == 0.0f) {
      EXPECT_TRUE(shape.empty());
      continue;
    }
    Rect bounds = Bounds(shape);
    EXPECT_NEAR(c.expectedBounds.x, bounds.x, 0.01f);
    EXPECT_NEAR(c.expectedBounds.y, bounds.y, 0.01f);
    EXPECT_NEAR(c.expectedBounds.width, bounds.width, 0.01f);
    EXPECT_NEAR(c.expectedBounds.height, bounds.height, 0.01f);
    EXPECT_NEAR(c.expectedArea > 0.0f ? c.expectedArea : c.expectedBounds.width * c.expectedBounds.height, Area(shape), 0.5f);
    // A plain sprite is mapped whole over the rect, so the fill shows the matching part of it.
    Vector2 centre(bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f);
    if (c.method != FillMethod::Radial360) {
      // For the bar filled from the right the centre is at x = 185, so u must be (185 - 10) / 200
      // = 0.875.
      EXPECT_NEAR((centre.x - rect.x) / rect.width, UvAt(shape, centre).x, 1e-4f);
      EXPECT_NEAR((centre.y - rect.y) / rect.height, UvAt(shape, centre).y, 1e-4f);
    }
  }
}

// A 40 x 20 sprite with a 10-pixel border left and right and 5 at the top, drawn at scale 2.
Sprite BorderedSprite() {
  Sprite sprite;
  sprite.width = 40;
  sprite.height = 20;
  sprite.border = {10, 0, 10, 5};
  return sprite;
}

TEST(ImageMesh, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  Image image;
  image.SetType(ImageType::Sliced);
  const Sprite sprite = BorderedSprite();
  const Rect rect{0, 0, 400, 100};
  std::vector<UiVertex> mesh = ImageMesh::Build(image, rect, &sprite, 2.0f);
  EXPECT_NEAR(400.0f * 100.0f, Area(mesh), 0.5f);
  // At (390, 95) the point is halfway into the 20-pixel right border and the 10-pixel top one, so
  // both coordinates are 0.75 + 0.5 * 0.25 = 0.875. At (200, 45) it is halfway through the
  // stretched middle, which gives 0.5 and 0.375.
  struct Probe {
    Vector2 point;
    Vector2 uv;
  };
  // Corners keep 20 pixels (10 sprite pixels at scale 2) of the sprite's 0.25 width each side.
  // The top border keeps 10 pixels for the sprite's top quarter; below it the rest stretches.
  for (const Probe& probe : {Probe{{10, 50}, {0.125f, 50.0f / 90.0f * 0.75f}}, Probe{{390, 95}, {0.875f, 0.875f}},
                             Probe{{200, 45}, {0.5f, 0.375f}}, Probe{{20, 0}, {0.25f, 0.0f}}}) {
    SCOPED_TRACE(testing::Message() << probe.point.x << "," << probe.point.y);
    Vector2 uv = UvAt(mesh, probe.point);
    EXPECT_NEAR(probe.uv.x, uv.x, 1e-4f);
    EXPECT_NEAR(probe.uv.y, uv.y, 1e-4f);
  }
  // Too small for its borders: they shrink together and still meet.
  std::vector<UiVertex> narrow = ImageMesh::Build(image, {0, 0, 20, 100}, &sprite, 2.0f);
  // Two 20-pixel borders need 40 pixels but have 20, so each gets 10; the middle vanishes and u
  // jumps from 0.25 to 0.75 at x = 10.
  EXPECT_NEAR(20.0f * 100.0f, Area(narrow), 0.5f);
  EXPECT_NEAR(0.25f, UvAt(narrow, {9.99f, 50}).x, 1e-3f);
  EXPECT_NEAR(0.75f, UvAt(narrow, {10.01f, 50}).x, 1e-3f);
}

TEST(ImageMesh, AFilledBarOfABorderedSpriteIsSlicedThenCutAtTheFill) {
  Image image;
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillAmount(0.5f);
  const Sprite sprite = BorderedSprite();
  std::vector<UiVertex> mesh = ImageMesh::Build(image, {0, 0, 400, 100}, &sprite, 2.0f);
  // The 200 pixels left are the whole 20-pixel left border and 180 of the 360 middle pixels; the
  // right border is cut away.
  EXPECT_EQ((Rect{0, 0, 200, 100}), Bounds(mesh));
  EXPECT_NEAR(0.125f, UvAt(mesh, {10, 50}).x, 1e-4f);  // the round end is whole
  EXPECT_NEAR(0.25f + 179.9f / 360.0f * 0.5f, UvAt(mesh, {199.9f, 50}).x, 1e-4f);  // the middle, stretched
}

TEST(Sprite, LoadsThePngBottomRowFirstWithItsBorder) {
  Sprite sprite = Sprite::Load(kFixtures, "Sprites/Card");
  ASSERT_EQ(4, sprite.width);
  ASSERT_EQ(2, sprite.height);
  // At four bytes a pixel and four pixels a row, the second row starts at byte 16. Offset 2 is the
  // blue byte of the first pixel.
  EXPECT_EQ(255, sprite.pixels[2]);    // bottom row: blue
  EXPECT_EQ(255, sprite.pixels[16]);   // top row: red
  EXPECT_FLOAT_EQ(1.0f, sprite.border.left);
  EXPECT_FLOAT_EQ(0.0f, sprite.border.bottom);
  EXPECT_FLOAT_EQ(1.0f, sprite.border.top);
}

TEST(Sprite, BadFilesAreErrorsNamingTheFile) {
  for (const char* path : {"Sprites/Missing", "Sprites/NotPng", "Sprites/TooWide"}) {
    SCOPED_TRACE(path);
    try {
      Sprite::Load(kFixtures, path);
      // Reached only if nothing was thrown; it records the failure without leaving the loop, so
      // the other paths are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(std::filesystem::path(path).filename().string()), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine::test
