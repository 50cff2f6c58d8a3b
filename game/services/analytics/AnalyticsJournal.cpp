/*
 * Keeps reported events as JSON lines, in a short queue in memory and, when a path is set, in a
 * file. Append adds to the queue first, so a failed write loses nothing there; after one failure
 * the file is not tried again.
 */
#include "game/services/analytics/AnalyticsJournal.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Analytics {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file, std::uintmax_t fileBytesKept)
    : file_(std::move(file)), fileBytesKept_(fileBytesKept) {
  std::error_code missing;
  if (!file_.empty()) fileBytes_ = std::filesystem::file_size(file_, missing);
  // On an error file_size returns the largest uintmax_t, which would make the first append rotate
  // the file.
  if (missing) fileBytes_ = 0;
}

void AnalyticsJournal::Append(const std::string& name, const EventParams& parameters, double gameSeconds) {
  nlohmann::ordered_json line;
  line["name"] = name;
  line["parameters"] = parameters.ToJson();
  line["time"] = engine::FloatToJson(static_cast<float>(gameSeconds));
  if (lines_.size() == kLinesKept) lines_.pop_front();
  lines_.push_back(line.dump());
  if (file_.empty() || failed_) return;
  AppendToFile(lines_.back());
}

void AnalyticsJournal::AppendToFile(const std::string& text) {
  StartNewFileWhenFull();
  std::ofstream out(file_, std::ios::app);
  out << text << '\n';
  if (!out) {
    failed_ = true;  // one message, not one per event
    engine::Log::Error("cannot append to ", file_.string(), "; analytics are kept in memory only");
    return;
  }
  // The extra 1 counts the newline.
  fileBytes_ += text.size() + 1;
}

void AnalyticsJournal::StartNewFileWhenFull() {
  // The size is checked before a write, so the last line may carry the file past the limit.
  if (fileBytes_ < fileBytesKept_) return;
  std::error_code error;
  std::filesystem::rename(file_, file_.parent_path() / kOlderFileName, error);
  // If the full file cannot be renamed it is deleted, to keep the disk use bounded.
  if (error) std::filesystem::remove(file_, error);
  fileBytes_ = 0;
}

}  // namespace VelkGames::Analytics
