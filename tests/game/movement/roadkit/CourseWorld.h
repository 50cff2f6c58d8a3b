#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/movement/roadkit/RoadManager.h"
#include "game/movement/roadkit/RoadsManager.h"
#include "game/support/GameplayWorld.h"

// A course of straight roads along z: group g starts at z = g x length, lane l lies at
// x = l x laneSpacing; every road has three nodes on its centre line.
struct CourseWorld : GameplayWorld {
  static constexpr float kLength = 16.0f;
  static constexpr float kLaneSpacing = 2.0f;

  engine::GameObject& course = world.CreateGameObject("Course");
  Tovask::Runner::RoadsManager& roads = course.AddComponent<Tovask::Runner::RoadsManager>();

  CourseWorld() { RegisterRoadKitComponents(); }

  Tovask::Runner::RoadManager& AddRoad(int group, int lane, float length = kLength) {
    engine::GameObject& object = world.CreateGameObject("Road", &course.GetTransform());
    object.GetTransform().SetPosition({static_cast<float>(lane) * kLaneSpacing, 0.0f, static_cast<float>(group) * length});
    auto& road = object.AddComponent<Tovask::Runner::RoadManager>();
    road.lenght = length;
    road.width = kLaneSpacing;
    for (float z : {0.0f, length * 0.5f, length}) {
      engine::GameObject& node = world.CreateGameObject("Node", &object.GetTransform());
      node.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
      road.nodes.emplace_back(&node.GetTransform());
    }
    return road;
  }

  // Groups of lanes; a false entry in a lane list leaves that lane without a road.
  void Build(const std::vector<std::vector<bool>>& groups, bool canChange = true) {
    for (size_t g = 0; g < groups.size(); ++g) {
      Tovask::Runner::RoadsGroup group;
      group.canChange = canChange;
      for (size_t l = 0; l < groups[g].size(); ++l) {
        if (groups[g][l]) {
          group.roadManagers.emplace_back(&AddRoad(static_cast<int>(g), static_cast<int>(l)));
        } else {
          group.roadManagers.emplace_back();
        }
      }
      roads.roadsGroup.push_back(std::move(group));
    }
  }
};
