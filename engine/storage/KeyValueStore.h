#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

// String and integer values under string keys, kept in one SQLite database in the data folder.
//
// Writes are visible to reads at once and become durable when Save() returns true: a kill or
// power loss at any moment leaves the last saved state, never a half-written one. Writes not yet
// saved are also saved when the store is closed in order (the world shutting down).
//
// A value keeps the kind it was written with, and reading it as the other kind converts:
// GetString of an int gives its decimal text ("-42"); GetInt of a string gives the number when
// the whole string is a decimal int32 ("17", "-3"), otherwise the fallback ("", "1.5", " 7",
// "99999999999", "abc").
//
// A database that cannot be opened or is not a database is renamed aside with a timestamp
// suffix, logged, and a fresh one is started. A database the user may read but not write (the
// file or its folder read-only) is read and never written: values written keep for this run
// and Save() returns false. When no database can be used at all (the folder cannot be read or
// written, another process holds it), the store keeps values for this run only and Save()
// returns false. Either way one log line says that progress cannot be saved.
class KeyValueStore final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "store.db";

  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataFolder);
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, const std::string& value);
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);

  // Makes everything written so far durable; false (with a log line) when it could not, in
  // which case the writes stay pending for the next Save.
  bool Save();

  // Every key with its value as text, sorted by key.
  std::vector<std::pair<std::string, std::string>> Entries() const;

  const std::filesystem::path& GetDatabasePath() const { return path_; }
  // Whether saves reach the database.
  bool IsPersistent() const { return db_ != nullptr && !readOnly_; }
  bool IsReadOnly() const { return readOnly_; }

 private:
  using Value = std::variant<std::string, int32_t>;

  struct Statements {
    SqliteStatement find;
    SqliteStatement all;
    SqliteStatement upsert;
    SqliteStatement erase;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
  };

  KeyValueStore(std::filesystem::path path, sqlite3* db, Statements statements, bool readOnly);

  std::optional<Value> Find(const std::string& key) const;
  bool WritePending();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  mutable Statements statements_;
  // Writes since the last successful Save; nullopt marks a deleted key.
  std::map<std::string, std::optional<Value>> pending_;
};

}  // namespace engine
