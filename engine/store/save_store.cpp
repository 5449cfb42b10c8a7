/*
 * Keeps integers, booleans and dates by key in a map that answers the reads, and passes each
 * change on to an SQLite table as it is made. The setters and DeleteKey() share write(), which
 * updates the map first and then runs one prepared statement. WriteTogether() puts a transaction
 * around a group of such calls, and write() needs no change for that because its statements simply
 * join the open transaction. When a database step of a write fails, stop_writing() drops disk_,
 * and from then on the same calls change the map alone.
 */
#include "engine/store/save_store.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/store/sqlite_database.h"
#include "engine/store/sqlite_statement.h"

namespace eng {

namespace {

constexpr StoreLayout kSaveLayout{
    "save store",
    "save.db",
    "save_values",
    "CREATE TABLE save_values ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
    "SELECT key, type, value FROM save_values",
};

// Stored forms: integers and booleans as SQL integers, dates as "YYYY-MM-DD" text.
constexpr const char* kSavedInt = "int";
constexpr const char* kSavedBool = "bool";
constexpr const char* kSavedDate = "date";

// The type text is what tells equal SQL values apart: the int 1 and the bool true are both stored
// as the integer 1.
StoredValue stored_save(const SaveStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return {kSavedInt, int64_t{*i}};
  if (const bool* b = std::get_if<bool>(&value)) return {kSavedBool, int64_t{*b ? 1 : 0}};
  return {kSavedDate, to_iso(std::get<Date>(value))};
}

// What an SQL column holds, for the log line about a row that cannot be read.
std::string column_kind(int column) {
  switch (column) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "bytes";
    default:
      return "nothing";
  }
}

// A row as this store writes it, or why it is not one.
std::optional<SaveStore::Value> read_value(const SqliteStatement& row, std::string& why) {
  const std::string type = row.column_text(1);
  // The stored type is checked before the value is read because SQLite converts on request:
  // reading the text abc as an integer gives 0, which would pass for a real value.
  const int column = row.column_type(2);
  if (type == kSavedInt) {
    if (column != SQLITE_INTEGER) {
      why = "an int holding " + column_kind(column);
    } else {
      const int64_t v = row.column_int(2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return SaveStore::Value(std::in_place_type<int>, static_cast<int>(v));
      why = "an int past the int range (" + std::to_string(v) + ")";
    }
  } else if (type == kSavedBool) {
    if (column != SQLITE_INTEGER) {
      why = "a bool holding " + column_kind(column);
    } else {
      const int64_t v = row.column_int(2);
      // Accepts just the two numbers stored_save() writes, so a 2 is reported as unreadable
      // instead of being taken for true.
      if (v == 0 || v == 1) return SaveStore::Value(std::in_place_type<bool>, v == 1);
      why = "a bool that is neither 0 nor 1";
    }
  } else if (type == kSavedDate) {
    if (column != SQLITE_TEXT) {
      why = "a date holding " + column_kind(column);
    } else if (auto date = parse_iso(row.column_text(2))) {
      return SaveStore::Value(*date);
    } else {
      why = "a date that is not a real YYYY-MM-DD";
    }
  } else {
    why = "a value of the unknown type " + printable(type);
  }
  return std::nullopt;
}

}  // namespace

// The statements come after db so that they are destroyed before it.
struct SaveStore::Disk {
  std::unique_ptr<SqliteDatabase> db;
  SqliteStatement upsert;
  SqliteStatement remove;
};

SaveStore::SaveStore(std::unique_ptr<Disk> disk, Log* log) : disk_(std::move(disk)), log_(log) {}

SaveStore::~SaveStore() = default;

std::unique_ptr<SaveStore> SaveStore::in_memory() {
  return std::unique_ptr<SaveStore>(new SaveStore(nullptr, nullptr));
}

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& dir, Log& log) {
  auto db = SqliteDatabase::open(dir, kSaveLayout, log);
  if (!db) return std::unique_ptr<SaveStore>(new SaveStore(nullptr, &log));

  auto disk = std::make_unique<Disk>();
  disk->upsert =
      SqliteStatement(db->handle(), "REPLACE INTO save_values (key, type, value) VALUES (?1, ?2, ?3)");
  disk->remove = SqliteStatement(db->handle(), "DELETE FROM save_values WHERE key = ?1");
  std::map<std::string, Value> values;
  std::vector<UnreadableRow> unreadable;
  {
    // Lives only in this block, so the scan has ended before set_aside_unreadable() is handed the
    // delete statement.
    SqliteStatement read(db->handle(), kSaveLayout.probe_sql);
    while (read.step() == SQLITE_ROW) {
      std::string why;
      if (auto value = read_value(read, why))
        values.emplace(read.column_text(0), *value);
      else
        unreadable.push_back({read.column_text(0), why});
    }
  }
  // A row this store did not write makes the file damaged, but the values it can read are kept.
  bool keep_writing = db->writable();
  if (!unreadable.empty() &&
      !db->set_aside_unreadable(unreadable, values.size(), disk->remove, kSaveLayout.store_name, log))
    keep_writing = false;
  // A file that can only be read: its values, and changes kept in memory from here on.
  if (!keep_writing)
    disk.reset();
  else
    disk->db = std::move(db);
  auto store = std::unique_ptr<SaveStore>(new SaveStore(std::move(disk), &log));
  store->values_ = std::move(values);
  // Remembered apart from the values, so unreadable() can still tell a damaged key from an absent
  // one after open() returns.
  for (const UnreadableRow& row : unreadable) store->unreadable_.insert(row.key);
  return store;
}

int SaveStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : def;
}

bool SaveStore::GetBool(const std::string& key, bool def) const {
  auto it = values_.find(key);
  const bool* v = it == values_.end() ? nullptr : std::get_if<bool>(&it->second);
  return v ? *v : def;
}

std::optional<Date> SaveStore::GetDate(const std::string& key) const {
  auto it = values_.find(key);
  const Date* v = it == values_.end() ? nullptr : std::get_if<Date>(&it->second);
  return v ? std::optional<Date>(*v) : std::nullopt;
}

bool SaveStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SaveStore::SetInt(const std::string& key, int value) {
  // Names the variant alternative outright, so the stored type does not hang on the conversion
  // rules between int and bool.
  write(key, Value(std::in_place_type<int>, value));
}

void SaveStore::SetBool(const std::string& key, bool value) {
  write(key, Value(std::in_place_type<bool>, value));
}

void SaveStore::SetDate(const std::string& key, Date value) {
  // The round trip through ticks clamps impossible fields before the date is stored, so the map
  // and the file hold the same real date and parse_iso() can read it back at the next open.
  write(key, Value(from_ticks(to_ticks(value))));
}

void SaveStore::DeleteKey(const std::string& key) {
  write(key, std::nullopt);
}

bool SaveStore::unreadable(const std::string& key) const {
  return unreadable_.count(key) != 0;
}

void SaveStore::write(const std::string& key, std::optional<Value> value) {
  // A delete counts as a write here too: afterwards the key is plainly absent, no longer damaged.
  unreadable_.erase(key);
  if (value)
    values_[key] = *value;
  else
    values_.erase(key);
  if (!disk_) return;

  SqliteStatement& stmt = value ? disk_->upsert : disk_->remove;
  bind_row(stmt, key, value ? std::optional(stored_save(*value)) : std::nullopt);
  // Outside a transaction the statement commits on its own; synchronous=FULL syncs the log before it returns.
  const bool ok = stmt.step() == SQLITE_DONE;
  // Read straight after the step, because later calls on the connection can replace the error
  // text.
  const std::string reason = ok ? std::string() : disk_->db->error_text();
  stmt.reset();
  // Must stay the last step: stop_writing() destroys disk_, and stmt refers into it.
  if (!ok) stop_writing(reason);
}

void SaveStore::WriteTogether(const std::function<void()>& writes) {
  // SQLite does not allow a BEGIN inside a transaction, so a nested group just runs its writes and
  // leaves the COMMIT to the outermost call.
  if (in_transaction_ || !disk_) {
    writes();
    return;
  }
  if (!disk_->db->exec_fixed("BEGIN IMMEDIATE")) {
    // in_transaction_ is still false, so no ROLLBACK is sent. The writes below then find disk_
    // null and reach the map alone.
    stop_writing(disk_->db->error_text());
    writes();
    return;
  }
  in_transaction_ = true;
  writes();
  // disk_ is null here if a write in the group failed, as stop_writing() has then already rolled
  // back. The flag is cleared only after this line, so that a failed COMMIT is rolled back as
  // well.
  if (disk_ && !disk_->db->exec_fixed("COMMIT")) stop_writing(disk_->db->error_text());
  in_transaction_ = false;
}

// The file keeps what was committed before; what comes after lives in memory only.
void SaveStore::stop_writing(const std::string& reason) {
  if (!disk_) return;
  // Takes the group's earlier writes out of the file too, while the map keeps them. If the second
  // of three writes fails, the file has none of the three and memory ends up with all of them.
  if (in_transaction_) disk_->db->exec_fixed("ROLLBACK");
  if (log_)
    log_->error("save store: cannot write " + disk_->db->path().string() + " (" + reason +
                "); keeping further changes in memory only");
  disk_.reset();
}

std::vector<std::pair<std::string, SaveStore::Value>> SaveStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace eng
