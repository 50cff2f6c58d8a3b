/*
 * Defines what a level needs from its arena: places for the hero and camera, a road size and a
 * finish. The signal of arrival travels from the finish through PlayerFinished to the arena's own
 * event, so listeners need not know the finish object. Init makes that link; until it has run, an
 * arrival reaches no one through the arena.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "game/level/IFinishManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// Supplies a level's pivots and play-field size, and forwards its finish's signal.
template <class Player>
class IArenaManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override { v("finishManager", finishManager); }

  virtual engine::Vector3 GetRoadSize() const = 0;
  virtual engine::Transform* GetCameraStartPivor() const = 0;
  virtual engine::Transform* GetCameraEndPivot() const = 0;
  virtual engine::Transform* GetPlayerStartPivor() const = 0;
  virtual engine::Transform* GetPlayerEndPivot() const = 0;
  // Takes the concrete hero whatever Player is.
  virtual void SetPlayer(PlayerManager& player) = 0;
  virtual void ActivateFinish() = 0;
  virtual void Init() {
    // The `template` keyword is required because the event's type depends on Player. An arena
    // without a finish is accepted and simply raises nothing.
    if (auto* finish = finishManager.Get()) finish->OnPlayerFinished().template Subscribe<&IArenaManager::PlayerFinished>(this);
  }

  void PlayerFinished(Player& player) { OnPlayerFinished.Raise(player); }
  IFinishManager<Player>* GetFinishManager() const { return finishManager.Get(); }

  engine::Event<Player&> OnPlayerFinished;
  engine::Ref<IFinishManager<Player>> finishManager;
};

}  // namespace VelkGames::Runner
