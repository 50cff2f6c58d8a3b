#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Tutorial {

// Tutorial progress: the group the player is in and the steps of it already done, by their
// place in the group's step list, in the order they were done.
struct TutorialStateData {
  int32_t groupIndex = 0;
  std::vector<int32_t> tutorialIndices;

  // True once every group has been passed; assumes groups numbered 0 to groupsCount - 1.
  bool IsComplited(int32_t groupsCount) const { return groupIndex >= groupsCount; }
  TutorialStateData GetNext() const { return {groupIndex + 1, {}}; }

  void Fields(engine::FieldVisitor& v) {
    v("groupIndex", groupIndex);
    v("tutorialIndices", tutorialIndices);
  }
};

}  // namespace VelkGames::Tutorial
