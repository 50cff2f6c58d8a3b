/*
 * Gives the game its own store settings type, adding nothing to StoreConfig.
 */
#pragma once
#include "game/core/config/StoreConfig.h"

class RivoStoreConfig : public VelkGames::Config::StoreConfig {};
