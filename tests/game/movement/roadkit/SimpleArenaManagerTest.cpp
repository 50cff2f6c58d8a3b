/*
 * Checks that the arena reports the road's scale as its size, hands out its end pivot, throws when
 * asked to open the finish, and subscribes once to the finish manager on Init.
 */
#include "game/movement/roadkit/SimpleArenaManager.h"

#include <gtest/gtest.h>

#include "game/movement/NotImplemented.h"
#include "game/movement/roadkit/SimpleFinishManager.h"
#include "ArenaWorld.h"

namespace roadkit_test {
namespace {

TEST(SimpleArenaManagerTest, TheRoadSizeIsTheRoadsWorldScaleAndTheFinishCannotOpen) {
  ArenaWorld w;
  ExpectNear(w.arena.GetRoadSize(), {4, 1, 100});
  EXPECT_EQ(w.arena.GetPlayerEndPivot(), w.arena.endPivot.Get());
  EXPECT_THROW(w.arena.ActivateFinish(), VelkGames::NotImplemented);
  auto& finish = w.world.CreateGameObject("Finish").AddComponent<SimpleFinishManager>();
  EXPECT_THROW(finish.ActivateFinish(), VelkGames::NotImplemented);
  // Must be set before Init, which subscribes to it.
  w.arena.finishManager = &finish;
  w.arena.Init();
  EXPECT_EQ(finish.OnPlayerFinished().SubscriberCount(), 1u);
}

}  // namespace
}  // namespace roadkit_test
