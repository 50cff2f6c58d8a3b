#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlayerManager;

// The hero's weapon: tells struck enemies whose damage to take and shows blood for a while
// after a kill.
class ChainManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Called by an enemy the weapon has just killed; a kill during the effect changes nothing.
  void StartTimer();

  PlayerManager* GetPlayerManager() const { return playerManager.Get(); }
  void SetPlayerManager(PlayerManager* player) { playerManager = player; }
  bool IsAnimateVFX() const { return animateVFX; }

  engine::Ref<engine::Transform> bloodPartivle;
  float animTime = 3.0f;  // seconds

 protected:
  void Awake() override;

 private:
  engine::Routine BloodEffect();

  engine::Ref<PlayerManager> playerManager;
  float time = 3.0f;
  bool animateVFX = true;
};
