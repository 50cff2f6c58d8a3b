#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/OptionParser.h"
#include "engine/window/WindowLoopSettings.h"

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

  // The window runner plays non-headless runs (WindowLoop::Run in the program); without one they fail.
  explicit Application(Options options, engine::WindowRunner windowRunner = {});
  ~Application();

  // Plays until the frame limit, a stop signal or, with autoplay, the last attempt. Returns the
  // exit status: 0 when that was done, 1 (with a message) when the game cannot play or the run
  // failed or was stopped, 2 for a malformed pointer script.
  int Run();

  engine::World* GetWorld() const { return world_.get(); }

 private:
  int CheckOptions();
  engine::World& BuildWorld();
  bool Continues() const;
  bool StepsFixedTime() const;
  void StepFrame();
  int Play();
  int Autoplay();
  engine::WindowLoopResult RunWindow(const engine::WorldBuilder& buildWorld, const engine::WindowLoopSettings& settings);
  int WriteDumps();

  Options options_;
  engine::WindowRunner windowRunner_;
  std::unique_ptr<engine::World> world_;
  uint64_t seed_ = 0;
  std::unique_ptr<engine::ScriptedPointer> script_;  // read by CheckOptions, until the world's Input takes it
  engine::ScriptedPointer* pointer_ = nullptr;  // owned by the world's Input
  std::filesystem::path dataFolder_;
  uint64_t frames_ = 0;
  std::string failure_;  // why the game cannot play; empty while it can
};

}  // namespace rivo
