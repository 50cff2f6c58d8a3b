#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace VelkGames::Optimization {

// On its first frame, turns shadow receiving off for every renderer on its object and below.
class ReceiveShadowOff : public engine::Behaviour {
 protected:
  void Start() override {
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
      renderer->receiveShadows = false;
    }
  }
};

}  // namespace VelkGames::Optimization
