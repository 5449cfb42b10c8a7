/*
 * Keeps integers and texts by key in a map that answers the reads, with an SQLite table behind it
 * that open() loads and Save() writes. Setting or deleting a key goes through change(), which
 * updates the map at once and notes the key's latest state as pending. Save() turns those notes,
 * and a flag left by DeleteAll(), into one transaction. A null disk_ means there is no file to
 * write, either from the start or after a failed Save(), and the same calls then work on the map
 * alone.
 */
#include "engine/store/preference_store.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/store/sqlite_database.h"
#include "engine/store/sqlite_statement.h"

namespace eng {

namespace {

// open() relies on this column order: key, type and value are columns 0, 1 and 2. The value column
// declares no type, so SQLite keeps what is bound as it is: the text 42 stays text, where an
// INTEGER column would turn it into a number that no longer matches its row's type.
constexpr StoreLayout kPreferenceLayout{
    "preference store",
    "preferences.db",
    "preferences",
    "CREATE TABLE preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
    "SELECT key, type, value FROM preferences",
};

constexpr const char* kPreferenceInt = "int";
constexpr const char* kPreferenceText = "text";

StoredValue stored_preference(const PreferenceStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return {kPreferenceInt, int64_t{*i}};
  return {kPreferenceText, std::get<std::string>(value)};
}

}  // namespace

// Members are destroyed in reverse order, so both statements go before the connection they were
// prepared on.
struct PreferenceStore::Disk {
  std::unique_ptr<SqliteDatabase> db;
  SqliteStatement upsert;
  SqliteStatement remove;
};

PreferenceStore::PreferenceStore(std::unique_ptr<Disk> disk, Log* log) : disk_(std::move(disk)), log_(log) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::in_memory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, nullptr));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dir, Log& log) {
  auto db = SqliteDatabase::open(dir, kPreferenceLayout, log);
  if (!db) return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, &log));

  auto disk = std::make_unique<Disk>();
  disk->upsert =
      SqliteStatement(db->handle(), "REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
  disk->remove = SqliteStatement(db->handle(), "DELETE FROM preferences WHERE key = ?1");
  std::map<std::string, Value> values;
  std::vector<UnreadableRow> unreadable;
  {
    SqliteStatement read(db->handle(), kPreferenceLayout.probe_sql);
    while (read.step() == SQLITE_ROW) {
      const std::string type = read.column_text(1);
      const int column = read.column_type(2);
      if (type == kPreferenceInt && column == SQLITE_INTEGER) {
        const int64_t v = read.column_int(2);
        // Checked before the narrowing cast: 2147483648 fits the 64-bit read but not an int, so
        // that row counts as unreadable.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          values.emplace(read.column_text(0), static_cast<int>(v));
        else
          unreadable.push_back(
              {read.column_text(0), "an int past the int range (" + std::to_string(v) + ")"});
      } else if (type == kPreferenceText && column == SQLITE_TEXT) {
        values.emplace(read.column_text(0), read.column_text(2));
      } else {
        // Rows of any other shape were not written by this store.
        unreadable.push_back({read.column_text(0), type == kPreferenceInt ? "an int holding something else"
                                                   : type == kPreferenceText
                                                       ? "a text holding something else"
                                                       : "a value of the unknown type " + printable(type)});
      }
    }
  }
  // The file is damaged, but the values it can read are kept.
  bool keep_writing = db->writable();
  if (!unreadable.empty() &&
      !db->set_aside_unreadable(unreadable, values.size(), disk->remove, kPreferenceLayout.store_name, log))
    keep_writing = false;
  // A file that can only be read: its values, and changes kept in memory from here on.
  if (!keep_writing)
    disk.reset();
  else
    disk->db = std::move(db);
  auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(disk), &log));
  // Filled directly rather than through change(), so loaded values do not count as unsaved writes.
  store->values_ = std::move(values);
  return store;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

std::string PreferenceStore::GetString(const std::string& key, std::string def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  change(key, Value(value));
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  change(key, Value(std::move(value)));
}

void PreferenceStore::DeleteKey(const std::string& key) {
  change(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // The delete supersedes earlier unsaved writes, while later ones collect anew: SetInt a,
  // DeleteAll, SetInt b leaves only b pending, and Save() empties the table before it writes b.
  pending_.clear();
  clear_pending_ = true;
}

void PreferenceStore::change(const std::string& key, std::optional<Value> value) {
  if (value)
    values_[key] = *value;
  else
    values_.erase(key);
  // One entry per key holds just the latest state, so setting a key to 1 and then to 2 costs one
  // upsert. The move comes last because values_ takes its copy first.
  pending_[key] = std::move(value);
}

void PreferenceStore::Save() {
  if (!disk_) {
    pending_.clear();
    clear_pending_ = false;
    return;
  }
  if (pending_.empty() && !clear_pending_) return;

  SqliteDatabase& db = *disk_->db;
  std::string reason;
  // Copies the error text at the moment of failure, before the ROLLBACK below can replace it, and
  // returns true so that it can end each && chain.
  auto failed = [&] {
    reason = db.error_text();
    return true;
  };
  bool bad = !db.exec_fixed("BEGIN IMMEDIATE") && failed();
  if (!bad && clear_pending_) bad = !db.exec_fixed("DELETE FROM preferences") && failed();
  for (auto it = pending_.begin(); !bad && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    SqliteStatement& stmt = value ? disk_->upsert : disk_->remove;
    bind_row(stmt, key, value ? std::optional(stored_preference(*value)) : std::nullopt);
    bad = stmt.step() != SQLITE_DONE && failed();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, and the next
    // key may use the same one.
    stmt.reset();
  }
  if (!bad) bad = !db.exec_fixed("COMMIT") && failed();
  // Cleared after a failure too: values_ still holds the changes, and no later Save() will have a
  // file for them.
  pending_.clear();
  clear_pending_ = false;
  if (!bad) return;

  db.exec_fixed("ROLLBACK");
  if (log_)
    log_->error("preference store: cannot write " + db.path().string() + " (" + reason +
                "); keeping further changes in memory only");
  // Comes last because db refers to an object that disk_ owns.
  disk_.reset();
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace eng
