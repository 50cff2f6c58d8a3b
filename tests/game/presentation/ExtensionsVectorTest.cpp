/*
 * Checks the conversion of points into and out of a parent's space, first against a value known by
 * hand, then by round trips under a turned, unevenly scaled parent.
 */
#include "game/presentation/ExtensionsVector.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/VectorExpect.h"

namespace {

using VelkGames::ExtensionsVector;
using engine::Vector3;

TEST(ExtensionsVector, ToLocalUsesTheParentsAxesAndToWorldUndoesIt) {
  engine::World world;
  engine::Transform& parent = world.CreateGameObject("Parent").GetTransform();
  parent.SetPosition({1, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  // The offset is (1, 0, 0), and a 90 degree yaw turns the parent's +z onto world +x.
  ExpectNear(ExtensionsVector::ToLocal({2, 0, 0}, parent), {0, 0, 1});

  parent.SetLocalScale({3, 0.5f, 2});
  parent.SetEulerAngles({20, 75, -30});
  for (const Vector3& p : {Vector3(0), Vector3(5, -2, 7), Vector3(-1, 3, 0.5f)}) {
    ExpectNear(ExtensionsVector::ToWorld(ExtensionsVector::ToLocal(p, parent), parent), p);
  }
}

}  // namespace
