#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AllComponents.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/services/analytics/AnalyticsJournal.h"
#include "support/TempFolder.h"

namespace game::test {

// The real scene "Game", headless, with a scripted pointer pressing buttons by pointing at
// them. The data folder outlives reopening the world, as a device's storage does.
class GameScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit GameScene(const std::filesystem::path& dataFolder, const std::filesystem::path& assetsRoot = RIVO_ASSETS_DIR) {
    RegisterAllComponents();
    auto source = std::make_unique<engine::ScriptedPointer>();
    pointer = source.get();
    world.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    world.AddSystem(std::make_unique<engine::EventSystem>());
    world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
    world.AddSystem(std::make_unique<engine::UiFonts>());
    auto recording = std::make_unique<engine::RecordingDevice>();
    device = recording.get();
    world.AddSystem(std::make_unique<engine::Device>(std::move(recording)));
    store = &world.AddSystem(engine::KeyValueStore::Open(dataFolder));
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.AddSystem(std::make_unique<engine::AudioSystem>());
    journal = &world.AddSystem(std::make_unique<VelkGames::Analytics::AnalyticsJournal>());
    auto& resources = world.AddSystem(std::make_unique<engine::Resources>(world, assetsRoot));
    engine::InstallSceneBuilder(world, resources);
    world.LoadScene(GameManager::kGameScene);
    world.Step(kFrame);  // built at the end of this frame
    world.Step(kFrame);  // start-up on the first frame of the scene
  }

  // Writes a saved level number as an earlier run would have left it.
  static void SaveLevelNumber(const std::filesystem::path& dataFolder, int number) {
    auto saved = engine::KeyValueStore::Open(dataFolder);
    saved->SetString(RivoDataManager::LevelKey, "{\"number\":" + std::to_string(number) + "}");
    ASSERT_TRUE(saved->Save());
  }

  GameManager& Manager() const { return *world.FindObjectOfType<GameManager>(true); }
  RivoManagersContainer& Container() const { return *world.FindObjectOfType<RivoManagersContainer>(true); }
  RivoMainUI& Hub() const { return *Container().GetMainUI(); }
  RivoGamePlayManager& GamePlay() const { return *Container().GetGamePlayManager(); }
  VelkGames::PlayerData& Player() const { return Container().GetPlayerProfileManager()->GetPlayerData(); }
  VelkGames::SettingsData& Settings() const { return Container().GetSettingsManager()->GetSettingsData(); }

  void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  // Presses and releases the pointer at the centre of a visible element.
  void Tap(const engine::Component& element) {
    auto* rect = element.GetGameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << element.GetGameObject().GetName();
    ASSERT_TRUE(element.GetGameObject().IsActiveInHierarchy()) << element.GetGameObject().GetName();
    engine::Rect area = rect->GetScreenRect();
    pointer->Press(area.x + area.width / 2, area.y + area.height / 2);
    world.Step(kFrame);
    pointer->Release();
    world.Step(kFrame);
  }

  // A scene reload requested this frame happens at its end; start-up runs on the next.
  void AfterReload() {
    world.Step(kFrame);
    world.Step(kFrame);
  }

  engine::World world{11};
  engine::ScriptedPointer* pointer = nullptr;
  engine::RecordingDevice* device = nullptr;
  engine::KeyValueStore* store = nullptr;
  VelkGames::Analytics::AnalyticsJournal* journal = nullptr;
};

}  // namespace game::test
