#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/WorldSystem.h"
#include "game/services/analytics/EventParams.h"

namespace VelkGames::Analytics {

// What the game reports, one JSON line per event or SDK call (name, parameters, game time),
// appended to a file in the data folder so a run can be read afterwards. Memory keeps only the
// latest lines: a game runs for hours.
class AnalyticsJournal final : public engine::WorldSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kLinesKept = 64;

  // An empty path keeps the lines in memory only.
  explicit AnalyticsJournal(std::filesystem::path file = {});

  void Append(const std::string& name, const EventParams& parameters, double gameSeconds);
  // The latest lines, at most kLinesKept, oldest first.
  const std::deque<std::string>& GetLines() const { return lines_; }

 private:
  std::filesystem::path file_;
  std::deque<std::string> lines_;
  bool failed_ = false;
};

}  // namespace VelkGames::Analytics
