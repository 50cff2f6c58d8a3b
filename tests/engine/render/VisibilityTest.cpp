/*
 * Tests what decides whether something is worth drawing: a Frustum made from a camera's
 * view-projection matrix, and the world box of a transformed mesh. Boxes are given as a centre and
 * half sizes and placed around the edges of a known view. A swept test also covers the way a box
 * travels, and the last test works out a transformed box by hand.
 */
#include "engine/render/Visibility.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/RendererBounds.h"

namespace engine::test {
namespace {

// A camera at the origin looking along +z, 60 degrees tall on the default 1080 x 1920 screen:
// at depth 10 it sees 5.77 up and down and 3.25 to either side.
Frustum EyeAtOrigin(World& world) { return Frustum(CameraMatrix::ViewProjection(world.CreateGameObject("Eye").AddComponent<Camera>())); }

TEST(FrustumTest, BoxesInAndOutOfTheView) {
  World world;
  const Frustum view = EyeAtOrigin(world);
  struct Case {
    const char* name;
    Bounds box;
    bool seen;
  };
  // At depth 10 the right plane is at x = 3.25. The box at 3.4 reaches from 2.9 to 3.9 and crosses
  // it, while the one at 5 starts at 4.5 and stays outside. Touching a plane from both sides
  // counts as seen.
  const Case cases[] = {
      {"in front", {{0, 0, 10}, {0.5f, 0.5f, 0.5f}}, true},
      {"behind", {{0, 0, -10}, {0.5f, 0.5f, 0.5f}}, false},
      {"beside", {{5, 0, 10}, {0.5f, 0.5f, 0.5f}}, false},
      {"above", {{0, 7, 10}, {0.5f, 0.5f, 0.5f}}, false},
      {"straddling the right plane", {{3.4f, 0, 10}, {0.5f, 0.5f, 0.5f}}, true},
      {"straddling the near plane", {{0, 0, 0.25f}, {0.1f, 0.1f, 0.1f}}, true},
      {"around the camera", {{0, 0, 0}, {1, 1, 1}}, true},
      {"past the far plane", {{0, 0, 1010}, {5, 5, 5}}, false},
      {"straddling the far plane", {{0, 0, 1000}, {5, 5, 5}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.seen, view.Intersects(c.box)) << c.name;
}

TEST(FrustumTest, ASweptBoxIsSeenWhenAnyPartOfItsWayIs) {
  World world;
  const Frustum view = EyeAtOrigin(world);
  // Spans x from 4.5 to 5.5, just outside the view.
  const Bounds beside{{5, 0, 10}, {0.5f, 0.5f, 0.5f}};
  EXPECT_FALSE(view.IntersectsSwept(beside, Vector3(0.0f)));
  EXPECT_TRUE(view.IntersectsSwept(beside, {-3, 0, 0})) << "moved into the view";
  // The box starts at x = 5 and ends at x = -15, out of view both times. Testing the two end
  // positions alone would miss it.
  EXPECT_TRUE(view.IntersectsSwept(beside, {-20, 0, 0})) << "moved right across it";
  EXPECT_FALSE(view.IntersectsSwept(beside, {3, 0, 0})) << "moved away";
  EXPECT_FALSE(view.IntersectsSwept(beside, {0, 0, -30})) << "moved behind, staying beside";
}

TEST(RendererBoundsTest, TransformedBoxHoldsTheTurnedAndScaledBox) {
  const Matrix4 turn = glm::rotate(glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)), glm::radians(90.0f), Vector3(0, 0, 1));
  // The matrix scales first, then turns, then moves. The centre (1, 0, 0) becomes (2, 0, 0), then
  // (0, 2, 0), then (1, 4, 3).
  const Bounds box = RendererBounds::Transformed({{1, 0, 0}, {2, 1, 0.5f}}, glm::scale(turn, Vector3(2.0f)));
  EXPECT_NEAR(box.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(box.center.y, 4.0f, 1e-5f);
  EXPECT_NEAR(box.center.z, 3.0f, 1e-5f);
  // The half sizes double to (4, 2, 1), and the quarter turn about z swaps x and y to give (2, 4,
  // 1). They must stay positive whichever way the box is turned.
  EXPECT_NEAR(box.extents.x, 2.0f, 1e-5f);
  EXPECT_NEAR(box.extents.y, 4.0f, 1e-5f);
  EXPECT_NEAR(box.extents.z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
