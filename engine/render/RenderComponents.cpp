#include "engine/render/RenderComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
