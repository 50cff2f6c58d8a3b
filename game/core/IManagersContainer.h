/*
 * A scene component that links other components together. The template parameters fix the concrete
 * class behind each link, so code that holds the container reaches a manager with its full type
 * and no cast. Fields ties the links to their stored names, and the getters pass them on without
 * any check or work of their own.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// One reference to each manager of the scene, set in the scene file; no behaviour of its own.
template <class GameConfig, class DataManager, class PlayerProfileManager, class GamePlayManager,
          class SettingsManager, class AudioManager, class MainUI, class AdsManager, class StoreManager>
class IManagersContainer : public engine::Behaviour {
 public:
  engine::Asset<GameConfig> config;
  engine::Ref<DataManager> dataManager;
  engine::Ref<PlayerProfileManager> playerProfileManager;
  engine::Ref<GamePlayManager> gamePlayManager;
  engine::Ref<SettingsManager> settingsManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<MainUI> mainUI;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<StoreManager> storeManager;

  // Hands out the asset handle rather than the configuration inside it, which is the form
  // RivoDataManager::Init takes.
  const engine::Asset<GameConfig>& GetConfig() const { return config; }
  // The manager getters give plain pointers and do not test whether the link was set; that is left
  // to the caller.
  DataManager* GetDataManager() const { return dataManager.Get(); }
  PlayerProfileManager* GetPlayerProfileManager() const { return playerProfileManager.Get(); }
  GamePlayManager* GetGamePlayManager() const { return gamePlayManager.Get(); }
  SettingsManager* GetSettingsManager() const { return settingsManager.Get(); }
  AudioManager* GetAudioManager() const { return audioManager.Get(); }
  MainUI* GetMainUI() const { return mainUI.Get(); }
  AdsManager* GetAdsManager() const { return adsManager.Get(); }
  StoreManager* GetStoreManager() const { return storeManager.Get(); }

  void Fields(engine::FieldVisitor& v) override {
    // Stored data finds a link by this string, so a renamed one no longer matches data written
    // under the old name.
    v("config", config);
    v("dataManager", dataManager);
    v("playerProfileManager", playerProfileManager);
    v("gamePlayManager", gamePlayManager);
    v("settingsManager", settingsManager);
    v("audioManager", audioManager);
    v("mainUI", mainUI);
    v("adsManager", adsManager);
    v("storeManager", storeManager);
  }
};

}  // namespace VelkGames
