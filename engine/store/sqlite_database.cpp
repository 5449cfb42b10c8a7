#include "engine/store/sqlite_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/sqlite_statement.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Another connection holding the file longer than this is treated as a failed write.
constexpr int kBusyTimeoutMs = 1000;

enum class Outcome { Ready, Damaged, Unusable };

struct Attempt {
  Outcome outcome = Outcome::Unusable;
  std::string reason;
  sqlite3* db = nullptr;
};

}  // namespace

std::string printable(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += c < 0x20 || c == 0x7f || c == '"' ? '?' : static_cast<char>(c);
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

namespace {

bool is_damage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

// Renames without ever replacing what already stands at `to`.
int rename_no_replace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse a replacement itself: check first.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Makes a new store file that already holds its table, under a temporary name first and then renamed into
// place, so that a kill at any instant never leaves a half-made (empty) file under the store's own name.
bool create_fresh(const fs::path& path, const StoreLayout& layout, std::string& reason) {
  const fs::path making = with_suffix(path, ".new");
  std::error_code ec;
  for (std::string_view left : {"", "-wal", "-journal", "-shm"}) fs::remove(with_suffix(making, left), ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(making.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::string create(layout.create_sql);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // Closing the last connection moves the log into the file and syncs it.
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    reason = "cannot finish the new file";
  }
  int err = rc == SQLITE_OK ? rename_no_replace(making, path) : 0;
  if (err == EEXIST) err = 0;  // another start put one in place first: use that
  if (rc != SQLITE_OK || err != 0) {
    if (err != 0) reason = std::strerror(err);
    for (std::string_view left : {"", "-wal", "-journal", "-shm"}) fs::remove(with_suffix(making, left), ec);
    return false;
  }
  fs::remove(making, ec);
  // The new name must survive a power cut too: sync the folder that holds it.
  const int dir_fd =
      ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir_fd >= 0) {
    (void)fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

Attempt try_open(const fs::path& path, const StoreLayout& layout) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return {Outcome::Damaged,
            fs::is_directory(status) ? "a folder stands in its place" : "not a regular file"};
  if (!fs::exists(status)) {
    std::string reason;
    if (!create_fresh(path, layout, reason)) return {Outcome::Unusable, reason};
  } else if (fs::file_size(path, ec) == 0 && !ec) {
    // Never left by this store, which only ever puts a file in place that holds its table.
    return {Outcome::Damaged, "the file is empty"};
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  auto fail = [&db](int code) {
    Attempt attempt{is_damage(code) ? Outcome::Damaged : Outcome::Unusable,
                    db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    sqlite3_close_v2(db);  // deferred until the caller's statements are finalised
    return attempt;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Closing a rejected file must leave it exactly as found, so no checkpoint on close until it passes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close_v2(db);
    return {Outcome::Unusable, "the file is read-only"};
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  {
    SqliteStatement check(db, "PRAGMA quick_check(1)");
    if (!check.ok()) return fail(check.prepare_result());
    rc = check.step();
    if (rc != SQLITE_ROW) return fail(rc);
    const std::string verdict = check.column_text(0);
    if (verdict != "ok") {
      sqlite3_close_v2(db);
      return {Outcome::Damaged, verdict};
    }
  }
  {
    // Before anything is written: a file without the store's table is someone else's.
    std::string others;
    bool ours = false;
    SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    if (!tables.ok()) return fail(tables.prepare_result());
    while ((rc = tables.step()) == SQLITE_ROW) {
      const std::string name = tables.column_text(0);
      if (name == layout.table_name)
        ours = true;
      else if (others.size() < 200)
        others += (others.empty() ? "" : ", ") + printable(name);
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (!ours) {
      tables = SqliteStatement();
      sqlite3_close_v2(db);
      return {Outcome::Damaged, others.empty() ? "the file holds no tables"
                                               : "the file holds only other tables (" + others + ")"};
    }
  }
  {
    // Write-ahead log: one sync per commit, and a crash mid-write leaves the last commit intact.
    SqliteStatement wal(db, "PRAGMA journal_mode=WAL");
    if (!wal.ok()) return fail(wal.prepare_result());
    rc = wal.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  {
    SqliteStatement probe(db, layout.probe_sql);
    if (!probe.ok()) {
      if ((probe.prepare_result() & 0xff) != SQLITE_ERROR) return fail(probe.prepare_result());
      Attempt attempt{Outcome::Damaged, std::string("laid out for something else: ") + sqlite3_errmsg(db)};
      sqlite3_close_v2(db);
      return attempt;
    }
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Outcome::Ready, "", db};
}

// A file that cannot be written (read-only, or in a folder that cannot be written) is still read, so a saved
// state is never mistaken for a first start. Plain read-only first; a write-ahead log file cannot be made in
// a read-only folder, and then the file is read as it stands (after a clean exit it holds every commit).
sqlite3* open_for_reading(const fs::path& path, const StoreLayout& layout) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      SqliteStatement check(db, "PRAGMA quick_check(1)");
      const bool sound = check.ok() && check.step() == SQLITE_ROW && check.column_text(0) == "ok";
      check = SqliteStatement();
      if (sound && SqliteStatement(db, layout.probe_sql).ok()) return db;
    }
    sqlite3_close_v2(db);
  }
  return nullptr;
}

// Moves the damaged file to "<name>.corrupt-N" with the first N not taken, and its journal files with it
// (a stale log must never be replayed into the fresh file). Returns the new name, or empty with `error` set.
fs::path move_aside(const fs::path& path, std::string& error) {
  for (int n = 1; n <= 100000; ++n) {
    const fs::path target = with_suffix(path, ".corrupt-" + std::to_string(n));
    const int err = rename_no_replace(path, target);
    if (err == EEXIST || err == ENOTEMPTY) continue;
    if (err != 0) {
      error = std::strerror(err);
      return {};
    }
    std::error_code ec;
    for (std::string_view journal : {"-wal", "-journal"}) {
      const fs::path old_journal = with_suffix(path, journal);
      if (!fs::exists(fs::symlink_status(old_journal, ec))) continue;
      if (rename_no_replace(old_journal, with_suffix(target, journal)) != 0) fs::remove(old_journal, ec);
    }
    fs::remove(with_suffix(path, "-shm"), ec);  // an index of the log, rebuilt from it when needed
    return target;
  }
  error = "no free name to move it to";
  return {};
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const fs::path& dir, const StoreLayout& layout,
                                                     Log& log) {
  const std::string store(layout.store_name);
  const std::string memory_only = "; keeping values in memory only";

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    log.error(store + ": cannot use the folder " + dir.string() + " (" + ec.message() + ")" + memory_only);
    return nullptr;
  }

  const fs::path path = dir / std::string(layout.file_name);
  Attempt first = try_open(path, layout);
  if (first.outcome == Outcome::Ready)
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(first.db, path));
  if (first.outcome == Outcome::Unusable) {
    if (fs::is_regular_file(path, ec)) {
      if (sqlite3* db = open_for_reading(path, layout)) {
        log.error(store + ": cannot write " + path.string() + " (" + first.reason +
                  "); read the saved values, keeping changes in memory only");
        return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, path, false));
      }
    }
    log.error(store + ": cannot open " + path.string() + " (" + first.reason + ")" + memory_only);
    return nullptr;
  }

  const std::string damaged = store + ": " + path.string() + " is damaged (" + first.reason + ")";
  std::string move_error;
  const fs::path kept = move_aside(path, move_error);
  if (kept.empty()) {
    log.error(damaged + " and cannot be moved aside (" + move_error + ")" + memory_only);
    return nullptr;
  }
  Attempt fresh = try_open(path, layout);
  if (fresh.outcome != Outcome::Ready) {
    log.error(damaged + "; kept it as " + kept.string() + ", but cannot start a new file (" + fresh.reason +
              ")" + memory_only);
    return nullptr;
  }
  log.error(damaged + "; kept it as " + kept.string() + ", starting with defaults");
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(fresh.db, path));
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close_v2(db_);
}

std::string SqliteDatabase::error_text() const {
  return sqlite3_errmsg(db_);
}

bool SqliteDatabase::exec_fixed(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

fs::path SqliteDatabase::keep_copy(std::string& error) const {
  for (int n = 1; n <= 100000; ++n) {
    const fs::path target = with_suffix(path_, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // copy_options::none refuses to replace a file that appeared in the meantime.
    if (!fs::copy_file(path_, target, fs::copy_options::none, ec)) {
      if (ec == std::errc::file_exists) continue;
      error = ec.message();
      return {};
    }
    const fs::path wal = with_suffix(path_, "-wal");
    if (fs::exists(wal, ec) && !fs::copy_file(wal, with_suffix(target, "-wal"), fs::copy_options::none, ec)) {
      error = ec.message();
      return {};
    }
    return target;
  }
  error = "no free name to copy it to";
  return {};
}

void bind_row(SqliteStatement& stmt, std::string_view key, const std::optional<StoredValue>& value) {
  stmt.bind(1, key);
  if (!value) return;
  stmt.bind(2, value->type);
  std::visit([&stmt](const auto& column) { stmt.bind(3, column); }, value->column);
}

bool SqliteDatabase::set_aside_unreadable(const std::vector<UnreadableRow>& rows, size_t readable,
                                          SqliteStatement& remove, std::string_view store_name, Log& log) {
  std::string line = std::string(store_name) + ": " + path_.string() +
                     " is damaged: " + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " value" : " values") + " it cannot read (";
  constexpr size_t kNamed = 5;
  for (size_t i = 0; i < rows.size() && i < kNamed; ++i)
    line += (i ? "; " : "") + printable(rows[i].key) + ": " + rows[i].reason;
  if (rows.size() > kNamed) line += "; and " + std::to_string(rows.size() - kNamed) + " more";
  line += ")";
  if (!writable_) {
    log.error(line + "; reading the " + std::to_string(readable) + " it can read");
    return false;
  }
  std::string error;
  const fs::path kept = keep_copy(error);
  if (kept.empty()) {
    log.error(line + "; cannot keep a copy (" + error + "), so the file stays as it is; reading the " +
              std::to_string(readable) + " values it can read, keeping changes in memory only");
    return false;
  }
  line += "; kept a copy as " + kept.string() + ", keeping the " + std::to_string(readable) +
          (readable == 1 ? " value" : " values") + " it can read";
  // The copy holds the unreadable rows: the file drops them, so the next start reads a sound store.
  bool ok = exec_fixed("BEGIN IMMEDIATE");
  for (size_t i = 0; ok && i < rows.size(); ++i) {
    remove.bind(1, rows[i].key);
    ok = remove.step() == SQLITE_DONE;
    remove.reset();
  }
  ok = ok && exec_fixed("COMMIT");
  if (!ok) {
    const std::string reason = error_text();
    exec_fixed("ROLLBACK");
    log.error(line + "; cannot write the file (" + reason + "), keeping changes in memory only");
    return false;
  }
  log.error(line);
  return true;
}

}  // namespace eng
