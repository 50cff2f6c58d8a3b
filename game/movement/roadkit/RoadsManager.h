#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/movement/roadkit/RoadsGroup.h"

namespace Tovask::Runner {

class RoadManager;

// The whole course: groups of parallel lanes in running order. Bends every road on its first
// frame.
class RoadsManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override { v("roadsGroup", roadsGroup); }

  void SetupCurves();
  // Lane rouadIndex of group 0; none when the course has no such lane.
  RoadManager* GetFirstRoad(int32_t rouadIndex) const;
  // The road at the lane (clamped to the group's lanes), moving on past groups where it is
  // missing; false when the course has run out.
  bool GetRoad(int32_t& groupIndex, int32_t rouadIndex, RoadManager*& roadManager, bool& isLastRoad) const;
  // The lane's roads of the second- and third-to-last groups, for a runner put near the end.
  bool GetLastRoad(int32_t& groupIndex, int32_t rouadIndex, RoadManager*& roadManager1, RoadManager*& roadManager2) const;
  // direction is -1 or +1. The road argument is not used.
  bool CanChangeRoad(int32_t groupIndex, int32_t rouadIndex, int32_t direction, const RoadManager* roadManager = nullptr) const;
  bool ChangeRoad(int32_t groupIndex, int32_t& rouadIndex, int32_t direction, RoadManager*& roadManager) const;

  std::vector<RoadsGroup> roadsGroup;

 protected:
  void Start() override { SetupCurves(); }

 private:
  // Lane of a group; none outside the course.
  RoadManager* RoadAt(int32_t groupIndex, int32_t laneIndex) const;
  int32_t LaneCount(int32_t groupIndex) const;
};

}  // namespace Tovask::Runner
