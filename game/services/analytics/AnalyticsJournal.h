#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "game/services/analytics/EventParams.h"

namespace VelkGames::Analytics {

// What the game reports, one JSON line per event or SDK call (name, parameters, game time),
// appended to a file in the data folder so a run can be read afterwards.
class AnalyticsJournal final : public engine::WorldSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // An empty path keeps the lines in memory only.
  explicit AnalyticsJournal(std::filesystem::path file = {});

  void Append(const std::string& name, const EventParams& parameters, double gameSeconds);
  const std::vector<std::string>& GetLines() const { return lines_; }

 private:
  std::filesystem::path file_;
  std::vector<std::string> lines_;
  bool failed_ = false;
};

}  // namespace VelkGames::Analytics
