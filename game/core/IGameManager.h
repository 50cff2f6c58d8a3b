#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// Runs the game's start-up on its first frame, with the frame rate set.
template <class Container>
class IGameManager : public engine::Behaviour {
 public:
  static constexpr int kTargetFrameRate = 60;

  void Fields(engine::FieldVisitor& v) override { v("container", container); }

  virtual void Init() = 0;

 protected:
  void Start() override {
    GetWorld().GetTime().targetFrameRate = kTargetFrameRate;
    Init();
  }

  engine::Ref<Container> container;
};

}  // namespace VelkGames
