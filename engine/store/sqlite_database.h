#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Log;

// What a store keeps in its file: the names used in log lines and the one table it needs.
struct StoreLayout {
  std::string_view store_name;  // "save store", the start of every log line
  std::string_view file_name;   // "save.db"
  std::string_view create_sql;  // CREATE TABLE IF NOT EXISTS ...
  std::string_view probe_sql;   // a SELECT over the expected columns: fails on a file laid out otherwise
};

// The SQLite file of one store, checked at open and set up so that each committed statement is on disk when
// it returns (write-ahead log, synchronous=FULL). A damaged file is moved aside and a fresh one started; a
// file or folder that cannot be used gives no database, and the store then keeps its values in memory.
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

 private:
  SqliteDatabase(sqlite3* db, std::filesystem::path path, bool writable = true)
      : db_(db), path_(std::move(path)), writable_(writable) {}

  sqlite3* db_;
  std::filesystem::path path_;
  bool writable_;
};

}  // namespace eng
