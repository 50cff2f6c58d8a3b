#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Large enough to span many pages, so a torn write would show as a mismatch.
std::string Payload(int32_t round) {
  std::string text = "round " + std::to_string(round) + ":";
  while (text.size() < 40000) text += std::to_string(round * 7919 + static_cast<int>(text.size()));
  return text;
}

// Sets and saves in a loop; after each Save that returned true it reports the counter.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int reportFd) {
  auto store = KeyValueStore::Open(folder);
  for (int32_t counter = store->GetInt("counter") + 1;; ++counter) {
    store->SetInt("counter", counter);
    store->SetString("payload", Payload(counter));
    store->SetString("mirror", std::to_string(counter));
    if (store->Save() && write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(1);
  }
}

int32_t LastReported(int readFd) {
  int32_t last = 0;
  int32_t value = 0;
  while (read(readFd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

TEST(KeyValueStoreKillTest, EverySavedValueSurvivesAKillAndNoneIsTorn) {
  testing::TempFolder folder;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> killAfterMs(0, 40);
  int32_t lastSaved = 0;
  int advancedRounds = 0;
  LogCapture log;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(folder.Path(), fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
    int32_t reported = LastReported(fds[0]);
    close(fds[0]);

    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store->IsPersistent());
    int32_t counter = store->GetInt("counter");
    // A Save may have finished without its report getting out before the kill.
    EXPECT_GE(counter, std::max(reported, lastSaved));
    EXPECT_LE(counter, std::max(reported, lastSaved) + 1);
    if (counter > 0) {
      EXPECT_EQ(store->GetString("mirror"), std::to_string(counter));
      EXPECT_TRUE(store->GetString("payload") == Payload(counter)) << "torn payload";
    }
    if (counter > lastSaved) ++advancedRounds;
    lastSaved = counter;
  }
  EXPECT_GT(advancedRounds, 0) << "no Save finished before a kill; the test proved nothing";
  EXPECT_FALSE(log.Contains("moved it aside"));
}

}  // namespace
}  // namespace engine
