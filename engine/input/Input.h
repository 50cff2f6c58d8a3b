#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerSource.h"

namespace engine {

// The pointer, sampled once at the start of every frame.
class Input final : public WorldSystem {
 public:
  explicit Input(std::unique_ptr<PointerSource> source = nullptr) : source_(std::move(source)) {}

  void SetSource(std::unique_ptr<PointerSource> source) { source_ = std::move(source); }
  PointerSource* GetSource() const { return source_.get(); }

  bool GetPointerDown() const { return down_; }  // went down this frame
  bool GetPointer() const { return held_; }      // held
  bool GetPointerUp() const { return up_; }      // went up this frame
  Vector2 GetPointerPosition() const { return position_; }

  void BeginFrame(World& world) override;

 private:
  std::unique_ptr<PointerSource> source_;
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  Vector2 position_{0.0f};
};

}  // namespace engine
