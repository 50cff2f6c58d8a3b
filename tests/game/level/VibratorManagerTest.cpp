/*
 * Requests vibrations at 0, 0, 0.9 and 1.1 s and expects only the first and the last to reach the
 * device.
 */
#include "game/level/VibratorManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/support/LevelBuilder.h"

using builders::LevelWorld;

namespace {

TEST(VibratorManagerTest, AtMostOneVibrationStartsPerSecond) {
  LevelWorld w({{{0, 0, 10}}});
  w.vibrator->Vibrate(30);
  w.vibrator->Vibrate(40);
  w.Seconds(0.9f);
  w.vibrator->Vibrate(50);
  w.Seconds(0.2f);
  w.vibrator->Vibrate(60);
  EXPECT_EQ(w.device->GetVibrations(), (std::vector<int64_t>{30, 60}));
}

}  // namespace
