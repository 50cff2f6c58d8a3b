/*
 * Gathers the registration functions of the engine's and the game's modules behind one call, which
 * has to come before scene files that name these components are loaded.
 */
#include "game/core/AllComponents.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameCoreComponents.h"
#include "game/core/GameFlowComponents.h"
#include "game/level/GameplayComponents.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/presentation/PresentationComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/GameUiComponents.h"

void RegisterAllComponents() {
  // The initialiser of a function-level static runs on the first call only, even with several
  // threads calling; if it throws, the next call runs it again.
  static const bool registered = [] {
    engine::RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterGameCoreComponents();
    RegisterGameplayComponents();
    RegisterRoadKitComponents();
    RegisterGameUiComponents();
    RegisterServiceComponents();
    RegisterPresentationComponents();
    RegisterGameFlowComponents();
    return true;
  }();
  (void)registered;
}
