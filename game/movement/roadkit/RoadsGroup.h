#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldVisitor.h"

namespace Tovask::Runner {

class RoadManager;

// One stretch of the course: parallel lanes, one road each, indexed by lane.
struct RoadsGroup {
  bool canChange = false;  // runners may change lanes inside this group
  std::vector<engine::Ref<RoadManager>> roadManagers;

  void Fields(engine::FieldVisitor& v) {
    v("canChange", canChange);
    v("roadManagers", roadManagers);
  }
};

}  // namespace Tovask::Runner
