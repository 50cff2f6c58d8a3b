#pragma once
#include <string>

#include "game/services/analytics/EventParams.h"

namespace engine {
class World;
}

namespace VelkGames::Analytics {

// The publisher's two calls. Each call is written to the analytics journal.
class PublisherSdk {
 public:
  static void GameStarted(engine::World& world, const std::string& level);
  static void GameFinished(engine::World& world, bool levelComplete, float score, const std::string& level,
                           const EventParams& extraProperties = {});
};

}  // namespace VelkGames::Analytics
