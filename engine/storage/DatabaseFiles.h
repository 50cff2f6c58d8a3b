#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// A SQLite database on disk together with the journal files that belong to it.
class DatabaseFiles {
 public:
  // Renames the database and its journal files aside with the same timestamp suffix
  // ("store.db.broken-20260101T120000Z", "store.db-wal.broken-..."), keeping them for
  // inspection. Returns the new name of the database, nullopt when it could not be renamed.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& database);
};

}  // namespace engine
