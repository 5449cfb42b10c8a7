#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// A prepared statement. Values always go in through bound parameters, never into the SQL text.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  bool ok() const { return stmt_ != nullptr; }
  // The result code of preparing.
  int prepare_result() const { return prepare_result_; }

  void bind(int index, int64_t value);
  void bind(int index, std::string_view text);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Ready to run again; clears the bindings.
  void reset();

  int column_type(int index) const;
  int64_t column_int(int index) const;
  std::string column_text(int index) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepare_result_ = SQLITE_MISUSE;
};

}  // namespace eng
