/*
 * Covers how meshes are found by name and shared between the components that show them.
 * MeshLibrary is asked directly for a built-in shape and for model files that fail to load.
 * SharedMesh is then tested as a component field: it is read and written as a path, resolved
 * through the world by Get, and carried over to clones.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

TEST(MeshLibrary, PrimitivesAreMadeOnceAndShared) {
  World world;
  // The folder need not exist, since built-in shapes are made in code.
  MeshLibrary library("/nowhere");
  std::shared_ptr<Mesh> box = library.Load("box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box, library.Load("box"));
  // Six faces of two triangles with three indices each.
  EXPECT_EQ(36u, box->GetIndices().size());
}

TEST(MeshLibrary, AMissingOrBrokenFileIsLoggedOnceByNameAndDrawsNothing) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Models");
  // This file exists but cannot be parsed, while Missing is never created, so the loop covers both
  // kinds of failure.
  std::ofstream(folder.Path() / "Models/Broken.glb", std::ios::binary) << "glTF but not really";
  MeshLibrary library(folder.Path());
  for (const char* path : {"Models/Missing", "Models/Broken"}) {
    // A fresh capture for each path; two loads must leave one entry, so the failure has to be
    // remembered.
    LogCapture log;
    EXPECT_FALSE(library.Load(path)) << path;
    EXPECT_FALSE(library.Load(path)) << path;
    EXPECT_EQ(1u, log.Count(std::string(path) + ".glb")) << path;
  }
}

TEST(SharedMesh, DataFilesNameTheMeshAndNothingIsReadUntilItIsUsed) {
  RegisterRenderComponents();
  World world;
  GameObject& original = world.CreateTemplate("Rock");
  auto& filter = original.AddComponent<MeshFilter>();
  ReadRecord(Json::parse(R"({"mesh": "Models/NotThere"})"), filter);
  EXPECT_EQ("Models/NotThere", filter.mesh.GetPath());
  EXPECT_EQ(nullptr, world.GetSystem<MeshLibrary>()) << "reading the field loads nothing";
  EXPECT_EQ(R"({"mesh":"Models/NotThere"})", WriteRecord(filter).dump());

  // A path that climbs out of the data folder and a value that is not a string are both refused
  // while reading, before any load.
  EXPECT_THROW(ReadRecord(Json::parse(R"({"mesh": "../outside"})"), filter), DataError);
  EXPECT_THROW(ReadRecord(Json::parse(R"({"mesh": 3})"), filter), DataError);
}

TEST(SharedMesh, ClonesShareTheMeshTheOriginalShows) {
  RegisterRenderComponents();
  World world;
  GameObject& original = world.CreateTemplate("Road");
  auto bent = std::make_shared<Mesh>();
  bent->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  bent->SetIndices({0, 1, 2});
  // This mesh was built in code and has no file to reload from, so the clone can show it only by
  // sharing the pointer.
  original.AddComponent<MeshFilter>().mesh = SharedMesh(bent);
  auto& skinned = original.AddComponent<SkinnedMeshRenderer>();
  skinned.mesh = SharedMesh("capsule");
  // Resolves the name before cloning, so the original already holds its mesh when it is copied.
  ASSERT_TRUE(skinned.mesh.Get(world));

  GameObject* clone = Instantiate(world, original);
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(bent.get(), clone->GetComponent<MeshFilter>()->mesh.Get(world));
  EXPECT_EQ(skinned.mesh.Get(world), clone->GetComponent<SkinnedMeshRenderer>()->mesh.Get(world));
  EXPECT_EQ("capsule", clone->GetComponent<SkinnedMeshRenderer>()->mesh.GetPath());
}

}  // namespace
}  // namespace engine::test
