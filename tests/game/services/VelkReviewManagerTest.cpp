/*
 * Checks that Review answers "Success" before it returns, and that a later call without a callback
 * leaves the first one uncalled.
 */
#include "game/services/review/VelkReviewManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(VelkReviewManager, ReportsSuccessOnceBeforeReturning) {
  engine::World world;
  auto& review = world.CreateGameObject("Review").AddComponent<VelkGames::Review::VelkReviewManager>();
  std::vector<std::string> answers;
  review.Review([&](const std::string& answer) { answers.push_back(answer); });
  EXPECT_EQ(answers, (std::vector<std::string>{"Success"}));
  review.Review();
  EXPECT_EQ(answers.size(), 1u);
}
