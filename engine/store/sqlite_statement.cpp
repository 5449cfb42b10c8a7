/*
 * Owns one compiled SQLite statement and finalises it once: a failed prepare or a move leaves a
 * null handle, which sqlite3_finalize ignores. Callers check ok(), bind parameters counted from 1,
 * step, and read columns, counted from 0, while the last step gave a row.
 */
#include "engine/store/sqlite_statement.h"

#include <utility>

namespace eng {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  prepare_result_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (prepare_result_ != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepare_result_(other.prepare_result_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    prepare_result_ = other.prepare_result_;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may go away before
// step().
void SqliteStatement::bind(int index, std::string_view text) {
  // Keys may hold any bytes, so the length is passed rather than relying on a terminator.
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::step() {
  return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

void SqliteStatement::reset() {
  // sqlite3_reset alone keeps the old bindings; once cleared, a parameter not bound again reads as
  // NULL.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::column_type(int index) const {
  return sqlite3_column_type(stmt_, index);
}

int64_t SqliteStatement::column_int(int index) const {
  return sqlite3_column_int64(stmt_, index);
}

std::string SqliteStatement::column_text(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  // Asked after the text, since fetching that may convert the value and change its byte count.
  const int size = sqlite3_column_bytes(stmt_, index);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace eng
