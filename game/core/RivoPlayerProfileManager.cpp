/*
 * Replaces the held player record with one from the data manager.
 */
#include "game/core/RivoPlayerProfileManager.h"

#include "game/core/RivoDataManager.h"

void RivoPlayerProfileManager::Init(RivoDataManager& dataManager) { playerData = dataManager.GetPlayerData(); }
