/*
 * Adds the thirteen component types of the kit to the engine's shared registry, each under a
 * string equal to its class name without the namespace. Those strings are the keys by which data
 * refers to a component, so renaming a class here calls for keeping its old string or changing the
 * data with it.
 */
#include "game/movement/roadkit/RoadKitComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/movement/roadkit/FreeRoamRunManager.h"
#include "game/movement/roadkit/PlayerController.h"
#include "game/movement/roadkit/RivoRunManager.h"
#include "game/movement/roadkit/RoadCameraManager.h"
#include "game/movement/roadkit/RoadManager.h"
#include "game/movement/roadkit/RoadRunManager.h"
#include "game/movement/roadkit/RoadRunStarter.h"
#include "game/movement/roadkit/RoadsManager.h"
#include "game/movement/roadkit/SimpleArenaManager.h"
#include "game/movement/roadkit/SimpleCameraManager.h"
#include "game/movement/roadkit/SimpleFinishManager.h"
#include "game/movement/roadkit/SimpleRunManager.h"
#include "game/movement/roadkit/TrackAnimation.h"

void RegisterRoadKitComponents() {
  using namespace VelkGames::Runner;
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Add<TrackAnimation>("TrackAnimation");
  registry.Add<Tovask::Runner::RoadManager>("RoadManager");
  registry.Add<Tovask::Runner::RoadsManager>("RoadsManager");
  registry.Add<RoadCameraManager>("RoadCameraManager");
  registry.Add<SimpleCameraManager>("SimpleCameraManager");
  registry.Add<SimpleArenaManager>("SimpleArenaManager");
  registry.Add<SimpleFinishManager>("SimpleFinishManager");
  registry.Add<RoadRunManager>("RoadRunManager");
  registry.Add<SimpleRunManager>("SimpleRunManager");
  // Has no members of its own beyond SimpleRunManager, but needs its own entry so that data naming
  // it gets this exact type.
  registry.Add<RivoRunManager>("RivoRunManager");
  registry.Add<PlayerController>("PlayerController");
  registry.Add<FreeRoamRunManager>("FreeRoamRunManager");
  registry.Add<RoadRunStarter>("RoadRunStarter");
}
