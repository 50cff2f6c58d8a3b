#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEchoToStderr(false);  // tests read lines through LogCapture
  return RUN_ALL_TESTS();
}
