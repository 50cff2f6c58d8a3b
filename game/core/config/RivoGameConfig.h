/*
 * Joins the game's player, ads, store, key and vibration settings under one root and adds the
 * settings asset to them. A visitor passes through the base's fields first and then the asset.
 */
#pragma once
#include "engine/data/Asset.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/KeysConfig.h"
#include "game/core/config/RivoAdsConfig.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/core/config/RivoStoreConfig.h"
#include "game/core/config/SettingsConfig.h"
#include "game/core/config/VibrateConfig.h"

// The game's root configuration; every other configuration asset is reached from it.
class RivoGameConfig
    : public VelkGames::Config::GameConfig<RivoPlayerConfig, RivoAdsConfig, RivoStoreConfig,
                                           VelkGames::Config::KeysConfig, VelkGames::Config::VibrateConfig> {
 public:
  engine::Asset<VelkGames::Settings::SettingsConfig> settingsConfig;

  const VelkGames::Settings::SettingsConfig& GetSettingsConfig() const {
    return Required(settingsConfig, "settingsConfig");
  }

  void Fields(engine::FieldVisitor& v) {
    // Without this call the fields that GameConfig declares would not be visited through this
    // class.
    GameConfig::Fields(v);
    v("settingsConfig", settingsConfig);
  }
};
