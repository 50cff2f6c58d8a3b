/*
 * Appends numbered events to an AnalyticsJournal and compares what it keeps in memory with what
 * lands on disk. Each test has its own TempFolder and reads the files back as plain lines. The
 * number given to Append becomes the event's time, so a line shows its own place in the sequence.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/analytics/AnalyticsJournal.h"
#include "support/TempFolder.h"

namespace VelkGames::Analytics {
namespace {

// A file that cannot be opened gives an empty vector, so front() and back() on the result need a
// file with a line in it.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string EventName(int i) { return "event_" + std::to_string(i); }

// Hours of play append thousands of lines: every one reaches the file, memory keeps the latest.
TEST(AnalyticsJournal, KeepsOnlyTheLatestLinesInMemoryAndEveryLineInTheFile) {
  engine::testing::TempFolder folder;
  AnalyticsJournal journal(folder.Path() / AnalyticsJournal::kFileName);
  const int appended = static_cast<int>(AnalyticsJournal::kLinesKept) * 3 + 5;
  for (int i = 0; i < appended; ++i) journal.Append("event", {}, i);
  ASSERT_EQ(journal.GetLines().size(), AnalyticsJournal::kLinesKept);
  EXPECT_EQ(nlohmann::ordered_json::parse(journal.GetLines().back())["time"], appended - 1);
  // With kLinesKept as N, the times run from 0 to 3N + 4, so the oldest line kept has time 2N + 5.
  EXPECT_EQ(nlohmann::ordered_json::parse(journal.GetLines().front())["time"], appended - static_cast<int>(AnalyticsJournal::kLinesKept));
  std::ifstream file(folder.Path() / AnalyticsJournal::kFileName);
  int lines = 0;
  for (std::string line; std::getline(file, line);) ++lines;
  EXPECT_EQ(lines, appended);
}

TEST(AnalyticsJournal, KeepsAtMostTwoBoundedFilesWithTheNewestLinesLast) {
  engine::testing::TempFolder folder;
  const auto file = folder.Path() / AnalyticsJournal::kFileName;
  const auto older = folder.Path() / AnalyticsJournal::kOlderFileName;
  constexpr std::uintmax_t kLimit = 300;
  {
    AnalyticsJournal journal(file, kLimit);
    for (int i = 0; i < 50; ++i) journal.Append(EventName(i), {}, i);
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
  const std::vector<std::string> newest = ReadLines(file);
  ASSERT_FALSE(newest.empty());
  EXPECT_NE(newest.back().find(EventName(49)), std::string::npos);
  const std::size_t lineBytes = newest.back().size() + 1;
  // A file may pass the limit by one line; the 1 added to lineBytes is the newline that getline
  // drops.
  EXPECT_LE(std::filesystem::file_size(file), kLimit + lineBytes);
  EXPECT_LE(std::filesystem::file_size(older), kLimit + lineBytes);
  // The older file ends just before the newest one begins: no line lost between them.
  const std::string lastOlder = ReadLines(older).back();
  // If the newest file holds 4 lines, they are events 46 to 49 (49 - 4 + 1 = 46), and the older
  // file has to end with event_45.
  const int firstNewest = 49 - static_cast<int>(newest.size()) + 1;
  EXPECT_NE(lastOlder.find(EventName(firstNewest - 1)), std::string::npos);
}

TEST(AnalyticsJournal, CountsWhatAnEarlierRunLeftInTheFile) {
  engine::testing::TempFolder folder;
  const auto file = folder.Path() / AnalyticsJournal::kFileName;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // journal opens the file. It is already over the limit of 300, so the first append has to move
  // it aside.
  std::ofstream(file) << std::string(500, 'x') << '\n';
  AnalyticsJournal journal(file, 300);
  journal.Append("after_restart", {}, 0);
  EXPECT_EQ(ReadLines(folder.Path() / AnalyticsJournal::kOlderFileName).front(), std::string(500, 'x'));
  ASSERT_EQ(ReadLines(file).size(), 1u);
  EXPECT_NE(ReadLines(file).front().find("after_restart"), std::string::npos);
}

}  // namespace
}  // namespace VelkGames::Analytics
