#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/movement/BodyRunManager.h"
#include "game/movement/EnemyInputManager.h"

class EnemySkinManager;
class PlayerManager;

// The enemy body: decides every contact (hero body hurts the hero, the hero's weapon hurts the
// enemy, a fast bump stuns it) and hands its skin over to die.
class EnemyManager : public engine::Behaviour {
 public:
  static constexpr float kBumpSpeedSqr = 0.25f;  // relative speed above 0.5 units per second
  static constexpr float kMaxStun = 2.5f;        // seconds
  static constexpr float kThrowLift = 0.3f;

  void Fields(engine::FieldVisitor& v) override;

  // Attaches a freshly made skin, replacing the current one.
  void Setup(EnemySkinManager& skin);
  void UpdateBehaviour(PlayerManager& playerManager);
  bool PlayerAtack(float demag);
  // Detaches the skin, throws it along `direction` and removes the body.
  void Destroy(const engine::Vector3& direction);
  void StopActive(float stopTime);
  // Keeps memory for `count` stuns at once, so that contacts in the fights allocate nothing.
  void ReserveStuns(size_t count);
  void OnTriggerEnter(engine::Collider& other) override;

  EnemySkinManager* GetEnemySkinManager() const;
  float GetHealt() const { return healt; }
  float GetDamage() const;
  bool IsDead() const { return dead; }
  bool GetIsActive() const { return IsActive; }
  // An inactive (stunned) enemy neither turns nor stuns others.
  void SetIsActive(bool active);

  engine::Ref<VelkGames::Runner::EnemyInputManager> inputManager;
  engine::Ref<VelkGames::Runner::BodyRunManager> runManager;
  engine::Ref<EnemySkinManager> skinManager;
  engine::Ref<engine::Transform> skinContainer;

  engine::Event<> OnPlayerAtack;

 protected:
  void Start() override;

 private:
  engine::Routine Stun(float stopTime);
  void OnRunnerStateChanged();

  float healt = 0.0f;
  bool IsActive = true;
  bool dead = false;  // the body is going at the end of the frame: no further contacts
};
