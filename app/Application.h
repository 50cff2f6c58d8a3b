#pragma once
#include <memory>

#include "app/OptionParser.h"

namespace engine {
class ScriptedPointer;
class World;
}  // namespace engine

namespace rivo {

// The running game: the world with its systems, the scene played ("Game" unless named) and the
// frame loop.
class Application {
 public:
  static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

  explicit Application(Options options);
  ~Application();

  // Plays until the frame limit, a stop request or, with autoplay, the last attempt; returns
  // the exit status.
  int Run();
  // Asks the loop to finish after the current frame (safe from a signal handler).
  static void RequestStop();

  engine::World* GetWorld() const { return world_.get(); }

 private:
  int BuildWorld();
  bool Continues() const;
  void StepFrame();
  int Play();
  int Autoplay();
  int WriteDumps();

  Options options_;
  std::unique_ptr<engine::World> world_;
  engine::ScriptedPointer* pointer_ = nullptr;  // owned by the world's Input
  uint64_t frames_ = 0;
};

}  // namespace rivo
