#pragma once
#include "game/core/IManagersContainer.h"
#include "game/core/RivoAudioManager.h"
#include "game/core/RivoDataManager.h"
#include "game/core/RivoPlayerProfileManager.h"
#include "game/core/RivoSettingsManager.h"
#include "game/core/RivoStoreManager.h"
#include "game/core/config/RivoGameConfig.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"
#include "game/level/RivoGamePlayManager.h"
#include "game/services/ads/RivoAdsManager.h"
#include "game/ui/RivoMainUI.h"

// The game's managers container.
class RivoManagersContainer final
    : public VelkGames::IManagersContainer<RivoGameConfig, RivoDataManager, RivoPlayerProfileManager,
                                           RivoGamePlayManager, RivoSettingsManager, RivoAudioManager,
                                           RivoMainUI, RivoAdsManager, RivoStoreManager> {};
