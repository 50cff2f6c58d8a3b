#include "engine/storage/DatabaseFiles.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

std::string TimestampSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, ".broken-%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return file.string() + suffix;
}

bool Present(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}
}  // namespace

std::optional<std::filesystem::path> DatabaseFiles::MoveAside(
    const std::filesystem::path& database) {
  // A second failure within the same second must not overwrite the first one's files.
  std::string suffix = TimestampSuffix();
  for (int attempt = 2; Present(WithSuffix(database, suffix)); ++attempt) {
    suffix = TimestampSuffix() + "-" + std::to_string(attempt);
  }
  std::error_code error;
  std::filesystem::path movedTo = WithSuffix(database, suffix);
  std::filesystem::rename(database, movedTo, error);
  if (error) return std::nullopt;
  // A stale log left next to a fresh database would be replayed into it.
  for (const char* journal : kJournalSuffixes) {
    std::filesystem::path file = WithSuffix(database, journal);
    if (!Present(file)) continue;
    std::filesystem::rename(file, WithSuffix(file, suffix), error);
    if (error) std::filesystem::remove(file, error);
  }
  return movedTo;
}

}  // namespace engine
