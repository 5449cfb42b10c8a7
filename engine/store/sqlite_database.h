#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Log;
class SqliteStatement;

// A row a store found but could not read: its key and what is wrong with it.
struct UnreadableRow {
  std::string key;
  std::string reason;  // "an int holding text"
};

// A value as a store's row keeps it: the type's name and the value column (a whole number or text).
struct StoredValue {
  std::string_view type;
  std::variant<int64_t, std::string> column;
};

// Binds a store's row statement, laid out (key, type, value): the key, and for a write its value's two
// columns; a removal (no value) takes the key alone.
void bind_row(SqliteStatement& stmt, std::string_view key, const std::optional<StoredValue>& value);

// What a store keeps in its file: the names used in log lines and the one table it needs.
struct StoreLayout {
  std::string_view store_name;  // "save store", the start of every log line
  std::string_view file_name;   // "save.db"
  std::string_view table_name;  // "save_values": a file without it is not the store's
  std::string_view create_sql;  // CREATE TABLE ..., run on a new file only
  std::string_view probe_sql;   // a SELECT over the expected columns: fails on a file laid out otherwise
};

// A key or name as log lines show it: quoted, control characters as "?", long ones cut short.
std::string printable(std::string_view text);

// The SQLite file of one store, checked at open and set up so that each committed statement is on disk when
// it returns (write-ahead log, synchronous=FULL). A damaged file (not SQLite, failing its check, empty, or
// without the store's table) is moved aside and a fresh one started; a file or folder that cannot be used
// gives no database, and the store then keeps its values in memory. A new file is made under a temporary
// name and renamed into place, so the store's own name never holds a half-made file.
class SqliteDatabase {
 public:
  // Null when the store must run in memory. A sound file that cannot be written opens for reading only
  // (writable() is false): the store reads it and keeps its changes in memory. Logs at most one error line,
  // naming the file or folder.
  static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& dir, const StoreLayout& layout,
                                              Log& log);

  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  sqlite3* handle() const { return db_; }
  const std::filesystem::path& path() const { return path_; }
  bool writable() const { return writable_; }
  // The latest error of this connection, for log lines.
  std::string error_text() const;
  // Runs a fixed statement (BEGIN, COMMIT...); never for text that holds outside input.
  bool exec_fixed(const char* sql);
  // Copies the file as it stands (with its write-ahead log) to "<name>.corrupt-N", the first N not taken,
  // before the store mends anything in it. Returns the copy's name, or empty with `error` set.
  std::filesystem::path keep_copy(std::string& error) const;
  // A store that found rows it cannot read treats the file as damaged but keeps what it can read: a copy of
  // the file first, then the rows are deleted through `remove` (DELETE ... WHERE key = ?1), and one error
  // line says so. False when the file must not be written any more (no copy could be made, or the
  // deletion failed): the store then keeps its changes in memory.
  bool set_aside_unreadable(const std::vector<UnreadableRow>& rows, size_t readable, SqliteStatement& remove,
                            std::string_view store_name, Log& log);

 private:
  SqliteDatabase(sqlite3* db, std::filesystem::path path, bool writable = true)
      : db_(db), path_(std::move(path)), writable_(writable) {}

  sqlite3* db_;
  std::filesystem::path path_;
  bool writable_;
};

}  // namespace eng
