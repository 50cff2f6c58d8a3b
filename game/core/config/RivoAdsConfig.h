/*
 * Gives the game its own type for ad settings, adding nothing to AdsConfig.
 */
#pragma once
#include "game/core/config/AdsConfig.h"

class RivoAdsConfig : public VelkGames::Config::AdsConfig {};
