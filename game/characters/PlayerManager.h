#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerProbs.h"
#include "game/movement/BodyRunManager.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine
namespace VelkGames {
class PlayerData;
}
class EnemyManager;

// The hero: live stats, animator, contact damage with a red flash, death and victory poses,
// and the attack animation switched by the distance to the nearest enemy. Moving and turning
// belong to its body runner.
class PlayerManager : public engine::Behaviour {
 public:
  static constexpr float kHitInterval = 0.5f;    // seconds between accepted enemy hits
  static constexpr float kAttackRunOn = 1.0f;    // seconds the attack plays on without a target

  void Fields(engine::FieldVisitor& v) override;

  void Init(VelkGames::Runner::IArenaManager<PlayerManager>* arenaManager, VelkGames::PlayerData& playerData);
  void UpdatePlayerData(VelkGames::PlayerData& playerData);
  void StartRun();
  void StopRun();
  void Running();
  void TriggerTransformer(bool isOn);
  void OnEnemyHit(EnemyManager& enemyManager);
  void StopPlayer(bool win);
  void SetDeath();
  // Every physics step, with the nearest enemy or none.
  void UpdateBehaviour(EnemyManager* enemy);
  void InitAnim();
  void StopAnim();
  void WinAnim();
  void AnimStartControl();
  void AnimEndControl();

  PlayerProbs& GetPlayerProbs() { return playerProbs; }
  void SetPlayerProbs(const PlayerProbs& probs) { playerProbs = probs; }
  bool IsInAttack() const { return inAttack; }
  float GetAttackTimer() const { return attackTimer; }
  bool IsFlashing() const { return hitEffect.IsRunning(); }
  const std::vector<engine::Color>& GetStartColors() const { return _startColors; }

  engine::Ref<VelkGames::Runner::BodyRunManager> runManager;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Transform> deadParticle;
  float attackDistanceSqr = 9.0f;
  float stopAttackDistanceSqr = 16.0f;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skins;

  engine::Event<> OnKilled;
  engine::Event<> OnTakeDamage;
  engine::Event<float> OnChangeHealth;

 protected:
  void Update() override;

 private:
  engine::Routine HitFlash();
  void SetAnimSpeed(float speed);
  void SetBool(const char* name, bool value);

  struct FlashEntry {
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    size_t material;
    engine::Color start;
  };

  std::vector<engine::Color> _startColors;
  std::vector<FlashEntry> flashEntries;  // what the running flash paints
  engine::RoutineHandle hitEffect;
  bool inAttack = false;
  PlayerProbs playerProbs;
  float attackTimer = 0.0f;
  double enemyAttackTimer = 0.0;
};
