#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement; values go in through bound parameters only.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);  // check IsValid; the error is in the db
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsValid() const { return statement_ != nullptr; }

  // Binding clears what the last run left behind. Parameters are numbered from 1.
  bool BindText(int index, std::string_view text);
  bool BindInt(int index, int64_t value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Runs to the end and resets; true on success.
  bool Run();
  void Reset();

  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
  int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;  // any type as text; embedded zero bytes kept

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
