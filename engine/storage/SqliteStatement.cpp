/*
 * Owns one sqlite3_stmt from prepare to finalize and wraps the calls made on it. A caller
 * prepares, checks IsValid, binds, then either calls Run or steps through rows, reads the columns
 * and resets.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The size is passed along, so the SQL needs no terminating zero.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    // The source is left null, so its destructor finalizes nothing.
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

bool SqliteStatement::BindText(int index, std::string_view text) {
  // SQLite refuses to bind on a statement that was stepped and not reset. A reset keeps earlier
  // bindings, so parameter 1 survives binding parameter 2.
  Reset();
  return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::BindInt(int index, int64_t value) {
  Reset();
  return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

int SqliteStatement::Step() { return sqlite3_step(statement_); }

bool SqliteStatement::Run() {
  int result;
  while ((result = Step()) == SQLITE_ROW) {
  }
  // The reset comes after the result is taken, and also ends a failed run.
  Reset();
  return result == SQLITE_DONE;
}

void SqliteStatement::Reset() { sqlite3_reset(statement_); }

int SqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(statement_, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
  // Text is fetched before its byte count, because the conversion to text can change the length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace engine
