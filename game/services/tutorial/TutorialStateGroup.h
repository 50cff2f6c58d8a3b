#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldVisitor.h"
#include "game/services/tutorial/ITutorialState.h"

namespace VelkGames::Tutorial {

// One group of steps; a step's place in tutorialStates is its index in the progress record.
template <class GameConfig, class Container>
struct TutorialStateGroup {
  std::string name;
  int32_t tutorialGroupIndex = 0;
  std::vector<engine::Ref<ITutorialState<GameConfig, Container>>> tutorialStates;

  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("tutorialGroupIndex", tutorialGroupIndex);
    v("tutorialStates", tutorialStates);
  }
};

}  // namespace VelkGames::Tutorial
