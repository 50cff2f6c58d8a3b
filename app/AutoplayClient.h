#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/AttemptReport.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScriptedPointer;
class World;
}  // namespace engine
namespace VelkGames {
class LevelManager;
}
class EnemyManager;
class RivoGamePlayManager;
class RivoMainUI;

namespace rivo {

// The built-in player. Between frames it looks at what the last frame left and acts only
// through the pointer, as a person would: taps the upgrades it can afford and the play button,
// drags to steer the hero (to the nearest enemy until more than half are dead, then into the
// finish), and taps continue once the win or lose screen shows it. It reads the game's state
// only to decide.
//
// Its skill, 0 to 1, models players of other skill: lower skill reacts later, steers with
// noise, forgets to circle an enemy it has reached, now and then lifts the finger and stands,
// sometimes takes another of the enemies close by for the nearest and buys upgrades less well.
// Skill 1 is the best player and draws no random number; below it every choice comes from the
// client's own generator, seeded from the run's seed, so the game's draws stay as they are.
class AutoplayClient {
 public:
  using ReportSink = std::function<void(AttemptReport&)>;
  using PlayHook = std::function<void(int32_t attempt)>;

  struct Settings {
    uint32_t attempts = 1;
    float maxAttemptSeconds = 600.0f;  // at the fixed frame time; a stuck attempt ends the run
    float frameSeconds = 1.0f / 60.0f;
    float skill = 1.0f;
    uint64_t seed = 1;
  };

  // Reports reach the sink in attempt order, each once its coins are known.
  AutoplayClient(engine::World& world, engine::ScriptedPointer& pointer, Settings settings, ReportSink sink);

  // Called once an attempt, before its first drag: the in-game screen as the player first sees it.
  void OnPlayBegins(PlayHook hook) { playBegins_ = std::move(hook); }
  // Call before every frame: queues the pointer events that frame will see.
  void BeforeFrame();
  // Ends the run early: the attempt under way is reported as stuck.
  void Abandon();

  bool IsDone() const { return done_; }
  bool HasTimedOut() const { return timedOut_; }

 private:
  enum class Stage { Loading, Start, Playing, LevelOver, Finished };

  void BeginAttempt();
  void OnStartScreen();
  bool TryUpgrade();
  void Steer();
  void OnLevelOver();
  void OnFinishScreen();
  void EndRun(bool stuck);
  void Tap(const engine::Vector2& point);
  void ReleaseDrag();
  std::optional<engine::Vector3> SteeringTarget();
  engine::Vector3 Approach(const engine::Vector3& toTarget);
  engine::Vector3 Misjudged(const engine::Vector3& direction);
  bool Chance(float probability);
  std::optional<engine::Vector2> DragOrigin() const;
  std::optional<int32_t> ShownCoins() const;
  std::optional<int32_t> ShownLevel() const;
  float ScreenWidth() const;
  float ScreenHeight() const;

  engine::World& world_;
  engine::ScriptedPointer& pointer_;
  Settings settings_;
  ReportSink sink_;
  PlayHook playBegins_;

  Stage stage_ = Stage::Loading;
  int seenSceneLoads_ = 0;
  int32_t attemptsStarted_ = 0;
  uint64_t frame_ = 0;               // frames this client has seen begin
  uint64_t attemptStartFrame_ = 0;
  uint64_t waitUntilFrame_ = 0;      // no new decision before this frame
  double playTime_ = 0.0;            // game time of the play tap
  bool played_ = false;
  bool steered_ = false;             // this attempt's first drag has begun
  bool dragging_ = false;
  engine::Vector2 dragOrigin_{0.0f};
  engine::Vector3 cameraRight_{1, 0, 0};  // the camera's ground axes as the drag began
  engine::Vector3 cameraForward_{0, 0, 1};
  std::optional<std::string> pendingUpgrade_;  // tapped, not yet seen paid for
  int32_t coinsBeforeUpgrade_ = 0;
  bool upgradesDone_ = false;
  bool shopsThisVisit_ = true;

  engine::Random random_;
  uint64_t nextDecisionFrame_ = 0;  // a slower player decides again only from this frame
  engine::Vector3 heading_{0.0f};   // the direction decided last
  engine::Ref<EnemyManager> chased_;  // an enemy other than the nearest, while chasing it

  engine::Ref<RivoMainUI> hub_;
  engine::Ref<RivoGamePlayManager> manager_;
  engine::Ref<VelkGames::LevelManager> level_;

  AttemptReport current_;
  std::optional<AttemptReport> waitingForCoins_;  // the previous attempt, reported on this start screen
  bool done_ = false;
  bool timedOut_ = false;
};

}  // namespace rivo
