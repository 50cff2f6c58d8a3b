/*
 * Replaces the held settings with those the data manager loads.
 */
#include "game/core/RivoSettingsManager.h"

#include "game/core/RivoDataManager.h"

void RivoSettingsManager::Init(RivoDataManager& dataManager) { settingsData = dataManager.GetSettingsData(); }
