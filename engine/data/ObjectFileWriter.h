#pragma once
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace engine {

class AssetLoader;
class GameObject;

// Turns object trees, live or templates, back into the data files ObjectFileReader reads, so
// tools can author them. References into the tree are written by path, references into
// templates the loader keeps by asset path; any other reference is written as null with a
// warning. Throws DataError naming the object when a component's type is not registered.
Json WriteObjectFile(const GameObject& root, AssetLoader* loader = nullptr);
Json WriteSceneFile(const std::vector<GameObject*>& roots, AssetLoader* loader = nullptr);

}  // namespace engine
