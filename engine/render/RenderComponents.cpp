/*
 * Enters the camera, mesh and particle components in the shared ComponentRegistry, each under a
 * string key written out separately from its C++ type, so renaming a class leaves its key
 * unchanged.
 */
#include "engine/render/RenderComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Add<Camera>("Camera");
  registry.Add<MeshFilter>("MeshFilter");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

}  // namespace engine
