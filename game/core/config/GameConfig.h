/*
 * Groups the configuration assets behind checked getters. The template parameters choose the type
 * in each slot, and each getter passes its slot and the slot's name to Required, which returns the
 * content or throws. An empty slot is therefore noticed when it is first asked for, not while
 * Fields runs.
 */
#pragma once
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config {

// The root configuration: one asset per slot, each in its own file.
template <class Player, class Ads, class Store, class Keys, class Vibrate>
class GameConfig {
 public:
  engine::Asset<Player> playerConfig;
  engine::Asset<Ads> adsConfig;
  engine::Asset<Store> storeConfig;
  engine::Asset<Keys> keysSettings;
  engine::Asset<Vibrate> vibrateConfig;

  // Each throws engine::DataError naming the slot when it was left empty.
  const Player& GetPlayerConfig() const { return Required(playerConfig, "playerConfig"); }
  const Ads& GetAdsConfig() const { return Required(adsConfig, "adsConfig"); }
  const Store& GetStoreConfig() const { return Required(storeConfig, "storeConfig"); }
  const Keys& GetKeysSettings() const { return Required(keysSettings, "keysSettings"); }
  const Vibrate& VibrateConfig() const { return Required(vibrateConfig, "vibrateConfig"); }

  void Fields(engine::FieldVisitor& v) {
    v("playerConfig", playerConfig);
    v("adsConfig", adsConfig);
    v("storeConfig", storeConfig);
    v("keysSettings", keysSettings);
    v("vibrateConfig", vibrateConfig);
  }

 protected:
  template <class T>
  static const T& Required(const engine::Asset<T>& slot, const char* name) {
    // An empty first slot gives "game configuration: slot 'playerConfig' is not set".
    if (!slot) throw engine::DataError(std::string("game configuration: slot '") + name + "' is not set");
    // Refers to the asset's own object, not a copy, so it must not be used after that object is
    // gone.
    return *slot;
  }
};

}  // namespace VelkGames::Config
