#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/level/IFinishManager.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine
class PlayerManager;

// The finish volume: reports every entry of the hero, open or not; opening it recolours the
// caption and plays the opening animation.
class FinishManager : public VelkGames::Runner::IFinishManager<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Event<PlayerManager&>& OnPlayerFinished() override { return onPlayerFinished; }
  void ActivateFinish() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::Text> finishText;
  engine::Color activeColor = engine::Color::White();
  engine::Ref<engine::Animation> anim;

 private:
  engine::Event<PlayerManager&> onPlayerFinished;
};
