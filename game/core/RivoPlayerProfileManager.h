#pragma once
#include "engine/core/Behaviour.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/PlayerData.h"

class RivoDataManager;

// Holds the player record loaded for this scene; every Part works on this one object.
class RivoPlayerProfileManager : public engine::Behaviour {
 public:
  virtual void Init(RivoDataManager& dataManager);

  VelkGames::PlayerData& GetPlayerData() { return playerData; }

  void Fields(engine::FieldVisitor& v) override { v("playerData", playerData); }

 protected:
  VelkGames::PlayerData playerData;
};
