#pragma once
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// Sound for the world's audio sources. Clip time runs on unscaled frame time, so sounds go on
// while the game clock is stopped.
class AudioSystem final : public WorldSystem {
 public:
  // Without an output, sound goes to a null output that only keeps clip time.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);

  AudioOutput& GetOutput() const { return *output_; }
  // The old output's voices go on on the new one from where they are, under the same ids, so
  // sources keep their sound when the device opens after play has started.
  void SetOutput(std::unique_ptr<AudioOutput> output);

  void BeginFrame(World& world) override;

 private:
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
