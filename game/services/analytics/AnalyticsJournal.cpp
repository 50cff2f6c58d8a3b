#include "game/services/analytics/AnalyticsJournal.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Analytics {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsJournal::Append(const std::string& name, const EventParams& parameters, double gameSeconds) {
  nlohmann::ordered_json line;
  line["name"] = name;
  line["parameters"] = parameters.ToJson();
  line["time"] = engine::FloatToJson(static_cast<float>(gameSeconds));
  if (lines_.size() == kLinesKept) lines_.pop_front();
  lines_.push_back(line.dump());
  if (file_.empty() || failed_) return;
  std::ofstream out(file_, std::ios::app);
  out << lines_.back() << '\n';
  if (!out) {
    failed_ = true;  // one message, not one per event
    engine::Log::Error("cannot append to ", file_.string(), "; analytics are kept in memory only");
  }
}

}  // namespace VelkGames::Analytics
