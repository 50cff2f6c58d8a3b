/*
 * Answers which road a runner is on or comes to next, from a group index and a lane index that the
 * caller keeps. Lookups go through RoadAt, which gives null outside the course. The queries change
 * nothing in the course itself; they hand indices and roads back through their reference
 * arguments.
 */
#include "game/movement/roadkit/RoadsManager.h"

#include <algorithm>

#include "game/movement/roadkit/RoadManager.h"

namespace Tovask::Runner {

void RoadsManager::SetupCurves() {
  for (RoadsGroup& group : roadsGroup) {
    for (auto& road : group.roadManagers) {
      if (RoadManager* piece = road.Get()) {
        piece->SetupCurve();
        piece->StartCurve();
        piece->AnimateCurve();
      }
    }
  }
}

int32_t RoadsManager::LaneCount(int32_t groupIndex) const {
  if (groupIndex < 0 || groupIndex >= static_cast<int32_t>(roadsGroup.size())) return 0;
  return static_cast<int32_t>(roadsGroup[static_cast<size_t>(groupIndex)].roadManagers.size());
}

RoadManager* RoadsManager::RoadAt(int32_t groupIndex, int32_t laneIndex) const {
  if (laneIndex < 0 || laneIndex >= LaneCount(groupIndex)) return nullptr;
  return roadsGroup[static_cast<size_t>(groupIndex)].roadManagers[static_cast<size_t>(laneIndex)].Get();
}

RoadManager* RoadsManager::GetFirstRoad(int32_t rouadIndex) const { return RoadAt(0, rouadIndex); }

bool RoadsManager::GetRoad(int32_t& groupIndex, int32_t rouadIndex, RoadManager*& roadManager, bool& isLastRoad) const {
  const auto n = static_cast<int32_t>(roadsGroup.size());
  roadManager = nullptr;
  isLastRoad = false;
  if (groupIndex >= n) return false;
  // The upper bound is held at 0 for an empty group, since std::clamp needs its bounds in order.
  // Lane 3 in a group of two becomes lane 1.
  const int32_t lane = std::clamp(rouadIndex, 0, std::max(LaneCount(groupIndex) - 1, 0));
  roadManager = RoadAt(groupIndex, lane);
  while (!roadManager) {
    // groupIndex is the caller's own, so it ends on the group where a road was found.
    if (++groupIndex >= n) return false;
    roadManager = RoadAt(groupIndex, lane);
  }
  isLastRoad = groupIndex == n - 1;
  return true;
}

bool RoadsManager::GetLastRoad(int32_t& groupIndex, int32_t rouadIndex, RoadManager*& roadManager1,
                               RoadManager*& roadManager2) const {
  const auto n = static_cast<int32_t>(roadsGroup.size());
  roadManager1 = nullptr;
  roadManager2 = nullptr;
  if (groupIndex >= n - 1) return false;
  groupIndex = n - 2;
  // With four groups these are the roads of groups 2 and 1; with two groups there is no
  // third-to-last one and roadManager2 is null.
  roadManager1 = RoadAt(n - 2, rouadIndex);
  roadManager2 = RoadAt(n - 3, rouadIndex);
  return true;
}

bool RoadsManager::CanChangeRoad(int32_t groupIndex, int32_t rouadIndex, int32_t direction, const RoadManager*) const {
  // A group index outside the course counts as zero lanes, so the vector is not indexed with it.
  if (LaneCount(groupIndex) == 0 || !roadsGroup[static_cast<size_t>(groupIndex)].canChange) return false;
  const int32_t target = rouadIndex + direction;
  return target >= 0 && target < LaneCount(groupIndex);
}

bool RoadsManager::ChangeRoad(int32_t groupIndex, int32_t& rouadIndex, int32_t direction, RoadManager*& roadManager) const {
  roadManager = nullptr;
  if (!CanChangeRoad(groupIndex, rouadIndex, direction)) return false;
  rouadIndex += direction;
  roadManager = RoadAt(groupIndex, rouadIndex);
  return roadManager != nullptr;
}

}  // namespace Tovask::Runner
