#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace VelkGames::Optimization {

// On its first frame, turns shadow casting off for every renderer on its object and below.
class ShadowCastingOff : public engine::Behaviour {
 protected:
  void Start() override {
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
      renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    }
  }
};

}  // namespace VelkGames::Optimization
