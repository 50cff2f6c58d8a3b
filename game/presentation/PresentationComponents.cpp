#include "game/presentation/PresentationComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/presentation/AnimationTransform.h"
#include "game/presentation/GizmosCube.h"
#include "game/presentation/GizmosSphere.h"
#include "game/presentation/GizmosWireSphere.h"

void RegisterPresentationComponents() {
  using namespace VelkGames;
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Add<AnimationTransform>("AnimationTransform");
  registry.Add<GizmosCube>("GizmosCube");
  registry.Add<GizmosSphere>("GizmosSphere");
  registry.Add<GizmosWireSphere>("GizmosWireSphere");
}
