/*
 * Keeps one settings record in memory and lends it out by reference, so its users see each other's
 * changes; nothing here saves it.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/SettingsData.h"

class RivoDataManager;

// Holds the settings record loaded for this scene.
class RivoSettingsManager : public engine::Behaviour {
 public:
  virtual void Init(RivoDataManager& dataManager);

  VelkGames::SettingsData& GetSettingsData() { return settingsData; }

  void Fields(engine::FieldVisitor& v) override { v("settingsData", settingsData); }

 protected:
  VelkGames::SettingsData settingsData;
};
