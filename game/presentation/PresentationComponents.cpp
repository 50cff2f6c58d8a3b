/*
 * Makes the presentation behaviours known to the component registry, each under its own type name
 * as text. The string is the key the registry is given, so renaming a class without its string, or
 * the reverse, leaves the two apart.
 */
#include "game/presentation/PresentationComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/presentation/AnimationTransform.h"
#include "game/presentation/DepthTexture.h"
#include "game/presentation/GizmosCube.h"
#include "game/presentation/GizmosSphere.h"
#include "game/presentation/GizmosWireSphere.h"
#include "game/presentation/ReceiveShadowOff.h"
#include "game/presentation/RetargetSkeleton.h"
#include "game/presentation/ShadowCastingOff.h"

void RegisterPresentationComponents() {
  using namespace VelkGames;
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Add<AnimationTransform>("AnimationTransform");
  registry.Add<GizmosCube>("GizmosCube");
  registry.Add<GizmosSphere>("GizmosSphere");
  registry.Add<GizmosWireSphere>("GizmosWireSphere");
  registry.Add<Optimization::ReceiveShadowOff>("ReceiveShadowOff");
  registry.Add<Optimization::ShadowCastingOff>("ShadowCastingOff");
  registry.Add<RetargetSkeleton>("RetargetSkeleton");
  // The leading :: selects the DepthTexture of the global namespace, whatever the using-directive
  // above brings into view.
  registry.Add<::DepthTexture>("DepthTexture");
}
