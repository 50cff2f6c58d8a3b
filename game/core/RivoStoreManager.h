#pragma once
#include "engine/core/Behaviour.h"

// The store slot of the managers container; the game's flow never reads it.
class RivoStoreManager : public engine::Behaviour {};
