#include "app/AutoplayClient.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "app/UiProbe.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"
#include "game/level/ArenaManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RivoGamePlayManager.h"
#include "game/ui/RivoMainUI.h"

namespace rivo {
namespace {

constexpr uint64_t kFramesToSeeATap = 2;  // the press, then the release a frame later
constexpr float kStickReach = 0.48f;      // of the screen width: near full deflection

constexpr float kCloseSqr = 1.6f * 1.6f;  // inside the weapon's reach, squared units
constexpr float kCircleDegrees = 110.0f;  // turn away from a target that close, to circle it

// How a player of skill 0 falls short of skill 1; a skill between scales each linearly.
constexpr float kMaxReactionSeconds = 0.8f;  // between two steering decisions
constexpr float kMaxSteerNoiseDegrees = 80.0f;
constexpr float kMaxWrongTargetChance = 0.5f;  // per decision, to chase a near enemy other than the nearest
constexpr size_t kWrongTargetAmong = 4;         // the nearest enemies a misjudged target is one of
constexpr float kMaxPauseChance = 0.3f;         // per decision, to lift the finger until the next one
constexpr float kMaxSkipShopChance = 0.6f;      // per start screen, to buy nothing
constexpr float kMaxRandomUpgradeChance = 1.0f;  // per purchase, to pick any affordable stat
constexpr float kMaxStartDelaySeconds = 1.2f;   // after the play tap, before the first drag

bool Shows(const engine::Behaviour* screen) { return screen && screen->GetGameObject().IsActiveInHierarchy(); }

// The first whole number in a label ("Level 12" gives 12); none when it holds no digits.
std::optional<int32_t> NumberIn(const engine::Text* label) {
  if (!label) return std::nullopt;
  std::string_view text = label->GetText();
  size_t first = text.find_first_of("0123456789");
  if (first == std::string_view::npos) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  if (first > 0 && text[first - 1] == '-') value = -value;
  return value;
}

engine::Vector3 Flattened(const engine::Vector3& axis) {
  return engine::Normalized(engine::ProjectOnPlane(axis, engine::Vector3(0, 1, 0)));
}

}  // namespace

AutoplayClient::AutoplayClient(engine::World& world, engine::ScriptedPointer& pointer, Settings settings,
                               ReportSink sink)
    : world_(world),
      pointer_(pointer),
      settings_(settings),
      sink_(std::move(sink)),
      random_(settings.seed ^ 0x5eed5c111ULL) {
  settings_.skill = std::clamp(settings_.skill, 0.0f, 1.0f);
}

bool AutoplayClient::Chance(float probability) {
  return probability > 0.0f && random_.Value() < probability;
}

void AutoplayClient::BeforeFrame() {
  if (done_) return;
  ++frame_;
  if (world_.GetSceneLoadCount() != seenSceneLoads_) {
    seenSceneLoads_ = world_.GetSceneLoadCount();
    BeginAttempt();
  }
  if (static_cast<double>(frame_ - attemptStartFrame_) * settings_.frameSeconds > settings_.maxAttemptSeconds) {
    EndRun(true);
    return;
  }
  switch (stage_) {
    case Stage::Loading:
      break;
    case Stage::Start:
      if (frame_ >= waitUntilFrame_) OnStartScreen();
      break;
    case Stage::Playing:
      Steer();
      break;
    case Stage::LevelOver:
      OnLevelOver();
      break;
    case Stage::Finished:
      OnFinishScreen();
      break;
  }
}

void AutoplayClient::Abandon() {
  if (!done_) EndRun(true);
}

void AutoplayClient::BeginAttempt() {
  current_ = AttemptReport{};
  current_.attempt = ++attemptsStarted_;
  attemptStartFrame_ = frame_;
  hub_ = world_.FindObjectOfType<RivoMainUI>(true);
  manager_ = world_.FindObjectOfType<RivoGamePlayManager>(true);
  level_ = nullptr;
  played_ = false;
  steered_ = false;
  dragging_ = false;
  pendingUpgrade_.reset();
  upgradesDone_ = false;
  shopsThisVisit_ = true;
  chased_ = nullptr;
  heading_ = engine::Vector3(0.0f);
  stage_ = Stage::Start;
}

void AutoplayClient::OnStartScreen() {
  // The start screen is ready once the game manager's start-up has set up the level.
  if (!hub_ || !manager_ || !manager_->IsInited() || !Shows(hub_->GetStartUI())) return;
  std::optional<int32_t> level = ShownLevel();
  std::optional<int32_t> coins = ShownCoins();
  if (!level || !coins) return;
  current_.level = *level;
  if (waitingForCoins_) {
    waitingForCoins_->coins = *coins;
    sink_(*waitingForCoins_);
    waitingForCoins_.reset();
  }
  if (pendingUpgrade_) {
    if (*coins < coinsBeforeUpgrade_) {
      current_.upgrades.push_back(*pendingUpgrade_);
    } else {
      upgradesDone_ = true;  // refused: do not tap it again and again
    }
    pendingUpgrade_.reset();
  }
  if (!upgradesDone_ && current_.upgrades.empty() && !pendingUpgrade_) {
    shopsThisVisit_ = !Chance((1.0f - settings_.skill) * kMaxSkipShopChance);
  }
  if (!upgradesDone_ && shopsThisVisit_ && TryUpgrade()) return;
  upgradesDone_ = true;

  engine::Button* play = hub_->GetStartUI()->playButton.Get();
  std::optional<engine::Vector2> point = play ? UiProbe::TapPoint(world_, *play) : std::nullopt;
  if (!point) return;
  Tap(*point);
  playTime_ = world_.GetTime().time;
  played_ = true;
  level_ = world_.FindObjectOfType<VelkGames::LevelManager>(true);
  nextDecisionFrame_ =
      frame_ + static_cast<uint64_t>((1.0f - settings_.skill) * kMaxStartDelaySeconds / settings_.frameSeconds);
  stage_ = Stage::Playing;
}

// Taps the cheapest upgrade the coins cover (the panel's order breaks ties); false when there
// is none to tap.
bool AutoplayClient::TryUpgrade() {
  VelkGames::UI::PlayerPropsUI* panel = hub_->playerPropsUI.Get();
  std::optional<int32_t> coins = ShownCoins();
  if (!panel || !coins) return false;
  std::vector<std::pair<VelkGames::UI::PropUI*, engine::Vector2>> affordable;
  for (const engine::Ref<VelkGames::UI::PropUI>& card : panel->GetPropUIs()) {
    if (!card || !card->button) continue;
    const VelkGames::UI::HookCurrentPropsData& next = card->GetHookCurrentProps();
    if (next.IsLast || next.cost > static_cast<float>(*coins)) continue;
    std::optional<engine::Vector2> point = UiProbe::TapPoint(world_, *card->button);
    if (point) affordable.emplace_back(card.Get(), *point);
  }
  if (affordable.empty()) return false;
  VelkGames::UI::PropUI* cheapest = affordable.front().first;
  std::optional<engine::Vector2> cheapestPoint = affordable.front().second;
  if (Chance((1.0f - settings_.skill) * kMaxRandomUpgradeChance)) {
    const auto& pick = affordable[static_cast<size_t>(random_.Range(0, static_cast<int>(affordable.size())))];
    cheapest = pick.first;
    cheapestPoint = pick.second;
  } else {
    for (const auto& [card, point] : affordable) {
      if (card->GetHookCurrentProps().cost < cheapest->GetHookCurrentProps().cost) {
        cheapest = card;
        cheapestPoint = point;
      }
    }
  }
  Tap(*cheapestPoint);
  pendingUpgrade_ = cheapest->GetHookCurrentProps().name;
  coinsBeforeUpgrade_ = *coins;
  return true;
}

void AutoplayClient::Steer() {
  RivoGamePlayManager* manager = manager_.Get();
  if (!manager || manager->levelPassed || manager->levelLosed) {
    ReleaseDrag();
    stage_ = Stage::LevelOver;
    return;
  }
  if (frame_ < waitUntilFrame_) return;  // the play tap is still being seen
  if (hub_ && Shows(hub_->GetStartUI())) {
    stage_ = Stage::Start;  // the tap did not take: look again
    return;
  }
  if (frame_ < nextDecisionFrame_) {
    if (dragging_ && engine::SqrMagnitude(heading_) > 0.0f) return;  // still acting on the last decision
    if (!dragging_) return;
  }
  nextDecisionFrame_ =
      frame_ + static_cast<uint64_t>((1.0f - settings_.skill) * kMaxReactionSeconds / settings_.frameSeconds);
  std::optional<engine::Vector3> target = SteeringTarget();
  PlayerManager* hero = manager->GetPlayerManager();
  if (!target || !hero || Chance((1.0f - settings_.skill) * kMaxPauseChance)) {
    ReleaseDrag();
    return;
  }
  const engine::Vector3 direction = Misjudged(Approach(*target - hero->GetTransform().GetPosition()));
  heading_ = direction;
  if (engine::SqrMagnitude(direction) == 0.0f) {
    ReleaseDrag();
    return;
  }
  if (!dragging_) {
    std::optional<engine::Vector2> origin = DragOrigin();
    const engine::Camera* camera = engine::Camera::GetMain(world_);
    if (!origin || !camera) return;
    if (!steered_ && playBegins_) playBegins_(current_.attempt);
    steered_ = true;
    dragOrigin_ = *origin;
    cameraRight_ = Flattened(camera->GetTransform().GetRight());
    cameraForward_ = Flattened(camera->GetTransform().GetForward());
    pointer_.Press(dragOrigin_.x, dragOrigin_.y);
    dragging_ = true;
    nextDecisionFrame_ = frame_ + 1;  // the stick moves on the next frame, whatever the skill
    return;
  }
  const engine::Vector2 stick(glm::dot(direction, cameraRight_), glm::dot(direction, cameraForward_));
  const engine::Vector2 toward = engine::Normalized(stick) * (kStickReach * ScreenWidth());
  pointer_.MoveTo(dragOrigin_.x + toward.x, dragOrigin_.y + toward.y);
}

// Toward the target, or around it once it is inside the weapon's circle: an enemy standing
// on the hero is where the swinging weapon never reaches. A less skilled player often forgets.
engine::Vector3 AutoplayClient::Approach(const engine::Vector3& toTarget) {
  const engine::Vector3 direction = Flattened(toTarget);
  if (engine::SqrMagnitude(engine::ProjectOnPlane(toTarget, engine::Vector3(0, 1, 0))) >= kCloseSqr) return direction;
  if (settings_.skill < 1.0f && !Chance(settings_.skill)) return direction;
  return engine::AngleAxis(kCircleDegrees, engine::Vector3(0, 1, 0)) * direction;
}

// The direction turned by a random error that grows as the skill falls.
engine::Vector3 AutoplayClient::Misjudged(const engine::Vector3& direction) {
  const float spread = (1.0f - settings_.skill) * kMaxSteerNoiseDegrees;
  if (spread <= 0.0f || engine::SqrMagnitude(direction) == 0.0f) return direction;
  // The sum of two uniform draws: small errors often, large ones seldom.
  const float degrees = (random_.Range(-1.0f, 1.0f) + random_.Range(-1.0f, 1.0f)) * 0.5f * spread;
  return engine::AngleAxis(degrees, engine::Vector3(0, 1, 0)) * direction;
}

// The nearest living enemy until more than half are counted dead, then the finish. A less
// skilled player now and then misjudges which enemy is nearest, sets off after one of the
// others close by and keeps to it while it lives.
std::optional<engine::Vector3> AutoplayClient::SteeringTarget() {
  RivoGamePlayManager& manager = *manager_.Get();
  const VelkGames::LevelResult& result = manager.GetLevelResult();
  if (result.killedEnemies * 2 > result.allEnemy) {
    const VelkGames::Runner::ArenaManager* arena = level_ ? level_->GetArena() : nullptr;
    const engine::Transform* finish = arena ? arena->GetPlayerEndPivot() : nullptr;
    if (finish) return finish->GetPosition();
  }
  if (chased_ && !chased_->IsDead()) return chased_->GetTransform().GetPosition();
  chased_ = nullptr;
  const engine::Vector3 at = manager.GetPlayerManager()->GetTransform().GetPosition();
  std::vector<std::pair<float, EnemyManager*>> living;
  for (const VelkGames::EnemyGroup& group : manager.GetEnemyGroups()) {
    for (const engine::Ref<EnemyManager>& enemy : group.enemies) {
      if (enemy && !enemy->IsDead()) {
        living.emplace_back(engine::SqrDistance(enemy->GetTransform().GetPosition(), at), enemy.Get());
      }
    }
  }
  if (living.empty()) return std::nullopt;
  // Ties keep the groups' order.
  std::stable_sort(living.begin(), living.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t among = std::min(kWrongTargetAmong, living.size());
  if (among > 1 && Chance((1.0f - settings_.skill) * kMaxWrongTargetChance)) {
    chased_ = living[static_cast<size_t>(random_.Range(1, static_cast<int>(among)))].second;
    return chased_->GetTransform().GetPosition();
  }
  return living.front().second->GetTransform().GetPosition();
}

// A point to drag from that lands on nothing the UI would take as a press, with room around it.
std::optional<engine::Vector2> AutoplayClient::DragOrigin() const {
  const float width = ScreenWidth();
  const float height = ScreenHeight();
  for (float fraction : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
    const engine::Vector2 point(width * 0.5f, height * fraction);
    if (UiProbe::IsFree(world_, point)) return point;
  }
  return std::nullopt;
}

void AutoplayClient::OnLevelOver() {
  if (!hub_) return;
  const bool won = Shows(hub_->GetWinUI());
  if (!won && !Shows(hub_->GetLoseUI())) return;
  current_.win = won;
  current_.gameTime = static_cast<float>(world_.GetTime().time - playTime_);
  if (RivoGamePlayManager* manager = manager_.Get()) {
    current_.killedEnemies = manager->GetLevelResult().killedEnemies;
    current_.allEnemy = manager->GetLevelResult().allEnemy;
    if (PlayerManager* hero = manager->GetPlayerManager()) current_.health = hero->GetPlayerProbs().healt;
  }
  stage_ = Stage::Finished;
}

void AutoplayClient::OnFinishScreen() {
  if (!hub_) return;
  engine::Button* next = current_.win ? (hub_->GetWinUI() ? hub_->GetWinUI()->continueButton.Get() : nullptr)
                                      : (hub_->GetLoseUI() ? hub_->GetLoseUI()->continueButton.Get() : nullptr);
  std::optional<engine::Vector2> point = next ? UiProbe::TapPoint(world_, *next) : std::nullopt;
  if (!point) return;
  current_.frames = static_cast<int32_t>(frame_ - attemptStartFrame_);
  if (static_cast<uint32_t>(current_.attempt) >= settings_.attempts) {
    EndRun(false);
    return;
  }
  Tap(*point);
  waitingForCoins_ = current_;
  // The wait for the reload counts toward the next attempt.
  current_ = AttemptReport{};
  current_.attempt = attemptsStarted_ + 1;
  attemptStartFrame_ = frame_;
  stage_ = Stage::Loading;
}

void AutoplayClient::EndRun(bool stuck) {
  ReleaseDrag();
  std::optional<int32_t> coins = ShownCoins();
  if (waitingForCoins_) {
    waitingForCoins_->coins = coins.value_or(waitingForCoins_->coins);
    sink_(*waitingForCoins_);
    waitingForCoins_.reset();
  }
  if (stuck) {
    if (current_.attempt == 0) current_.attempt = attemptsStarted_ + 1;  // before the first scene
    current_.timeout = true;
    current_.frames = static_cast<int32_t>(frame_ - attemptStartFrame_);
    if (played_ && stage_ == Stage::Playing) current_.gameTime = static_cast<float>(world_.GetTime().time - playTime_);
    if (RivoGamePlayManager* manager = manager_.Get()) {
      current_.killedEnemies = manager->GetLevelResult().killedEnemies;
      current_.allEnemy = manager->GetLevelResult().allEnemy;
    }
  }
  current_.coins = coins.value_or(0);
  sink_(current_);
  timedOut_ = stuck;
  done_ = true;
}

void AutoplayClient::Tap(const engine::Vector2& point) {
  pointer_.Press(point.x, point.y);
  pointer_.Release();
  waitUntilFrame_ = frame_ + kFramesToSeeATap;
}

void AutoplayClient::ReleaseDrag() {
  if (!dragging_) return;
  pointer_.Release();
  dragging_ = false;
}

std::optional<int32_t> AutoplayClient::ShownCoins() const {
  return hub_ ? NumberIn(hub_->coinsText.Get()) : std::nullopt;
}

std::optional<int32_t> AutoplayClient::ShownLevel() const {
  const VelkGames::UI::StartUI* start = hub_ ? hub_->GetStartUI() : nullptr;
  return start ? NumberIn(start->levelText.Get()) : std::nullopt;
}

float AutoplayClient::ScreenWidth() const {
  return engine::Screen::SizeIn(world_).x;
}

float AutoplayClient::ScreenHeight() const {
  return engine::Screen::SizeIn(world_).y;
}

}  // namespace rivo
