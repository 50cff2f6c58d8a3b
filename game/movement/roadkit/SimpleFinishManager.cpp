/*
 * Turns finish activation into an exception that carries the method's name.
 */
#include "game/movement/roadkit/SimpleFinishManager.h"

#include "game/movement/NotImplemented.h"

namespace VelkGames::Runner {

void SimpleFinishManager::ActivateFinish() { throw NotImplemented("SimpleFinishManager.ActivateFinish"); }

}  // namespace VelkGames::Runner
