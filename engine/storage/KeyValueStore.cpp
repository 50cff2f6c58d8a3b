#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/BrowserWriteBack.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DatabaseFiles.h"

namespace engine {
namespace {
constexpr int kBusyTimeoutMs = 2000;

// Why a database could not be used, and whether a fresh one would help.
struct OpenFailure {
  std::string reason;
  bool unusableFile = false;  // not a database, corrupt, wrong shape: move it aside
};

struct Opened {
  sqlite3* db = nullptr;
  std::optional<OpenFailure> failure;
  bool readOnly = false;
};

// Failures that say nothing about the file itself; a fresh database would not help.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

// SQLite would create the file with the umask's permissions; the player's data is owner-only,
// and the journal files SQLite makes next to it take the same mode. A file that is not ours to
// chmod but still writable is used as it is.
std::optional<std::string> CreateOwnerOnly(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::string(std::strerror(errno));
  ::fchmod(fd, 0600);
  ::close(fd);
  return std::nullopt;
}

std::string Message(sqlite3* db, int code) {
  if (code == SQLITE_OK) return {};
  return ": " + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " (code " +
         std::to_string(code) + ")";
}

bool RunSql(sqlite3* db, const char* sql, int& code) {
  code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK;
}

// One-row pragma whose text answer must be `expected`.
bool PragmaAnswers(sqlite3* db, const char* sql, const char* expected, int& code,
                   std::string& answer) {
  SqliteStatement pragma(db, sql);
  if (!pragma.IsValid()) {
    code = sqlite3_extended_errcode(db);
    return false;
  }
  code = pragma.Step();
  if (code != SQLITE_ROW) return false;
  answer = pragma.ColumnText(0);
  code = SQLITE_OK;
  return answer == expected;
}

void Configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// A file:// URI for SQLite, with every byte that could end or change the path escaped.
std::string FileUri(const std::filesystem::path& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// The saved store of a player who may read it but not write it (a 0400 file, a read-only
// folder): its values are read and played on; nothing is ever written to it. A log in
// write-ahead mode needs a shared-memory file beside it; where none can be made, the file
// is read as it stands.
Opened OpenReadOnly(const std::filesystem::path& path) {
  std::string reason;
  for (bool asItStands : {false, true}) {
    sqlite3* db = nullptr;
    std::string name = asItStands ? FileUri(path) + "?immutable=1" : path.string();
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX | (asItStands ? SQLITE_OPEN_URI : 0);
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
      Configure(db);
      std::string answer;
      if (PragmaAnswers(db, "PRAGMA quick_check", "ok", code, answer) &&
          SqliteStatement(db, "SELECT key, value FROM entries LIMIT 0").IsValid()) {
        return {db, std::nullopt, true};
      }
      code = code == SQLITE_OK ? sqlite3_extended_errcode(db) : code;
      if (answer.empty() || answer == "ok") answer = "not a store of this game";
    }
    reason = "read-only and cannot be read" + Message(db, code);
    sqlite3_close_v2(db);
  }
  // Never moved aside: it is not ours to change.
  return {nullptr, OpenFailure{reason, false}};
}

bool MayWrite(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

Opened OpenDatabase(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  bool present = !error && std::filesystem::exists(status);
  if (present && std::filesystem::is_regular_file(status) && ::access(path.c_str(), R_OK) == 0 && !MayWrite(path)) {
    return OpenReadOnly(path);
  }
  if (auto failure = CreateOwnerOnly(path)) {
    bool fileInTheWay = present && !std::filesystem::is_regular_file(status);  // a link, a folder...
    return {nullptr, OpenFailure{"cannot create the file: " + *failure, fileInTheWay}};
  }
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                             nullptr);
  auto fail = [&](std::string what, bool fileAtFault) {
    std::string reason = what + Message(db, code);
    sqlite3_close_v2(db);
    return Opened{nullptr, OpenFailure{std::move(reason), fileAtFault}};
  };
  if (code != SQLITE_OK) return fail("cannot open", !IsTransient(code));
  Configure(db);

  std::string answer;
  // The first read of the file happens here, so a file that is not a database fails here.
  if (!PragmaAnswers(db, "PRAGMA journal_mode=WAL", "wal", code, answer)) {
    if (code != SQLITE_OK) return fail("cannot read", !IsTransient(code));
    // Some file systems lack the shared memory the log needs; a rollback journal synced in
    // full is just as safe, only slower.
    Log::Warning("key-value store ", path, ": no write-ahead log here, journal mode ", answer);
  }
  // FULL syncs the log at every commit: a returned Save survives power loss.
  if (!RunSql(db, "PRAGMA synchronous=FULL", code)) {
    return fail("cannot set syncing", !IsTransient(code));
  }
  if (!PragmaAnswers(db, "PRAGMA quick_check", "ok", code, answer)) {
    if (code == SQLITE_OK) return fail("damaged (" + answer + ")", true);
    return fail("cannot check", !IsTransient(code));
  }
  if (!RunSql(db,
              "CREATE TABLE IF NOT EXISTS entries("
              "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
              code)) {
    return fail("cannot create the table", !IsTransient(code));
  }
  // Another program's database under our name has a table of another shape.
  if (!SqliteStatement(db, "SELECT key, value FROM entries LIMIT 0").IsValid()) {
    code = sqlite3_extended_errcode(db);
    return fail("not a store of this game", !IsTransient(code));
  }
  return {db, std::nullopt};
}

std::optional<int32_t> ParseInt32(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

using StoredValue = std::variant<std::string, int32_t>;

std::string AsText(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::to_string(std::get<int32_t>(value));
}
// An int column outside int32 (written by something else) reads as its text.
StoredValue ReadStored(SqliteStatement& statement, int column) {
  if (statement.ColumnType(column) == SQLITE_INTEGER) {
    int64_t number = statement.ColumnInt(column);
    if (number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      return StoredValue(static_cast<int32_t>(number));
    }
  }
  return StoredValue(statement.ColumnText(column));
}
}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataFolder) {
  std::filesystem::path path = dataFolder / kFileName;
  auto memoryOnly = [&](const std::string& why) {
    Log::Error("key-value store ", path, ": ", why, "; progress cannot be saved, values are kept for this run only");
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, nullptr, {}, false));
  };
  try {
    DataFolder::Create(dataFolder);
  } catch (const DataFolderError& error) {
    return memoryOnly(error.what());
  }

  Opened opened = OpenDatabase(path);
  if (opened.failure && opened.failure->unusableFile) {
    auto movedTo = DatabaseFiles::MoveAside(path);
    if (!movedTo) return memoryOnly(opened.failure->reason + "; it could not be moved aside");
    Log::Error("key-value store ", path, ": ", opened.failure->reason, "; moved it aside to ",
               *movedTo, " and started a fresh one");
    opened = OpenDatabase(path);
  }
  if (opened.failure) return memoryOnly(opened.failure->reason);

  sqlite3* db = opened.db;
  Statements statements{
      SqliteStatement(db, "SELECT value FROM entries WHERE key = ?1"),
      SqliteStatement(db, "SELECT key, value FROM entries"),
      SqliteStatement(db,
                      "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      SqliteStatement(db, "DELETE FROM entries WHERE key = ?1"),
      SqliteStatement(db, "BEGIN IMMEDIATE"),
      SqliteStatement(db, "COMMIT"),
      SqliteStatement(db, "ROLLBACK"),
  };
  for (const SqliteStatement* statement :
       {&statements.find, &statements.all, &statements.upsert, &statements.erase,
        &statements.begin, &statements.commit, &statements.rollback}) {
    if (!statement->IsValid()) {
      std::string reason = "cannot prepare statements: " + std::string(sqlite3_errmsg(db));
      statements = {};
      sqlite3_close_v2(db);
      return memoryOnly(reason);
    }
  }
  if (opened.readOnly) {
    Log::Error("key-value store ", path, ": the file or its folder is read-only; the saved progress is played on, "
               "but progress cannot be saved");
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, db, std::move(statements), opened.readOnly));
}

KeyValueStore::KeyValueStore(std::filesystem::path path, sqlite3* db, Statements statements, bool readOnly)
    : path_(std::move(path)), db_(db), readOnly_(readOnly), statements_(std::move(statements)) {}

KeyValueStore::~KeyValueStore() {
  if (IsPersistent() && !pending_.empty()) Save();
  statements_ = {};
  sqlite3_close_v2(db_);
}

bool KeyValueStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto value = Find(key);
  return value ? AsText(*value) : fallback;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  pending_[key] = Value(value);
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  if (const auto* number = std::get_if<int32_t>(&*value)) return *number;
  return ParseInt32(std::get<std::string>(*value)).value_or(fallback);
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { pending_[key] = Value(value); }

void KeyValueStore::DeleteKey(const std::string& key) { pending_[key] = std::nullopt; }

bool KeyValueStore::Save() {
  if (pending_.empty()) return true;
  if (!IsPersistent()) return false;
  if (!WritePending()) {
    Log::Error("key-value store ", path_, ": saving failed: ", sqlite3_errmsg(db_),
               "; the changes stay pending");
    if (!sqlite3_get_autocommit(db_)) statements_.rollback.Run();
    return false;
  }
  pending_.clear();
  return WriteBackToBrowserStorage();
}

bool KeyValueStore::WritePending() {
  if (!statements_.begin.Run()) return false;
  for (const auto& [key, value] : pending_) {
    bool written;
    if (!value) {
      written = statements_.erase.BindText(1, key) && statements_.erase.Run();
    } else if (const auto* number = std::get_if<int32_t>(&*value)) {
      written = statements_.upsert.BindText(1, key) && statements_.upsert.BindInt(2, *number) &&
                statements_.upsert.Run();
    } else {
      written = statements_.upsert.BindText(1, key) &&
                statements_.upsert.BindText(2, std::get<std::string>(*value)) &&
                statements_.upsert.Run();
    }
    if (!written) return false;
  }
  return statements_.commit.Run();
}

std::optional<KeyValueStore::Value> KeyValueStore::Find(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (!db_) return std::nullopt;
  SqliteStatement& find = statements_.find;
  if (!find.BindText(1, key)) return std::nullopt;
  int result = find.Step();
  std::optional<Value> value;
  if (result == SQLITE_ROW) {
    value = ReadStored(find, 0);
  } else if (result != SQLITE_DONE) {
    Log::Error("key-value store ", path_, ": cannot read \"", key, "\": ", sqlite3_errmsg(db_));
  }
  find.Reset();
  return value;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::Entries() const {
  std::map<std::string, std::string> merged;
  if (db_) {
    SqliteStatement& all = statements_.all;
    all.Reset();
    int result;
    while ((result = all.Step()) == SQLITE_ROW) {
      merged[all.ColumnText(0)] = AsText(ReadStored(all, 1));
    }
    if (result != SQLITE_DONE) {
      Log::Error("key-value store ", path_, ": cannot list entries: ", sqlite3_errmsg(db_));
    }
    all.Reset();
  }
  for (const auto& [key, value] : pending_) {
    if (value) {
      merged[key] = AsText(*value);
    } else {
      merged.erase(key);
    }
  }
  return {merged.begin(), merged.end()};
}

}  // namespace engine
