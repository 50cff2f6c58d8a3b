#pragma once
#include "game/movement/roadkit/SimpleRunManager.h"

// The game's simple runner.
class RivoRunManager : public VelkGames::Runner::SimpleRunManager {};
