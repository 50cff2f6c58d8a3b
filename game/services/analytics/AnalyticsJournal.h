#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/WorldSystem.h"
#include "game/services/analytics/EventParams.h"

namespace VelkGames::Analytics {

// What the game reports, one JSON line per event or SDK call (name, parameters, game time),
// appended to a file in the data folder so a run can be read afterwards. Memory keeps only the
// latest lines: a game runs for hours. The file is bounded too: past kFileBytesKept it becomes
// the one older file (kOlderFileName) and a new file starts, so the disk holds at most two.
class AnalyticsJournal final : public engine::WorldSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOlderFileName = "analytics.1.jsonl";
  static constexpr size_t kLinesKept = 64;
  static constexpr std::uintmax_t kFileBytesKept = 4u << 20;

  // An empty path keeps the lines in memory only.
  explicit AnalyticsJournal(std::filesystem::path file = {}, std::uintmax_t fileBytesKept = kFileBytesKept);

  void Append(const std::string& name, const EventParams& parameters, double gameSeconds);
  // The latest lines, at most kLinesKept, oldest first.
  const std::deque<std::string>& GetLines() const { return lines_; }

 private:
  void AppendToFile(const std::string& text);
  void StartNewFileWhenFull();

  std::filesystem::path file_;
  std::uintmax_t fileBytesKept_;
  std::uintmax_t fileBytes_ = 0;
  std::deque<std::string> lines_;
  bool failed_ = false;
};

}  // namespace VelkGames::Analytics
