/*
 * Answers a request to open the finish with an exception naming the method.
 */
#include "game/movement/roadkit/SimpleArenaManager.h"

#include "game/movement/NotImplemented.h"

namespace VelkGames::Runner {

void SimpleArenaManager::ActivateFinish() { throw NotImplemented("SimpleArenaManager.ActivateFinish"); }

}  // namespace VelkGames::Runner
