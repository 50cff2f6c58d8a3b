#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace VelkGames::Review {

// Where the game would ask the player to rate it in the store. No platform prompt exists in
// this build, so a request reports success at once.
class VelkReviewManager : public engine::Behaviour {
 public:
  void Review(const std::function<void(const std::string&)>& complited = {}) {
    if (complited) complited("Success");
  }
};

}  // namespace VelkGames::Review
