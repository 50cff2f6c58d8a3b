#include "game/movement/roadkit/RoadKitComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/movement/roadkit/TrackAnimation.h"

void RegisterRoadKitComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Add<TrackAnimation>("TrackAnimation");
}
