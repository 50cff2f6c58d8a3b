#pragma once
#include <memory>

#include "app/OptionParser.h"

namespace engine {
class World;
}

namespace rivo {

// The running game: the world with its systems, the scene "Game" and the frame loop.
class Application {
 public:
  static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
  static constexpr const char* kSceneName = "Game";  // every level attempt is a load of it

  explicit Application(Options options);
  ~Application();

  // Plays until the frame limit or a stop request; returns the exit status.
  int Run();
  // Asks the loop to finish after the current frame (safe from a signal handler).
  static void RequestStop();

  engine::World* GetWorld() const { return world_.get(); }

 private:
  int BuildWorld();

  Options options_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace rivo
