#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/date.h"

namespace eng {

class Log;

// Typed values (integer, boolean, date) by key. Every write is one statement, committed and synced to disk
// before the call returns, so a crash at any instant keeps every finished write and never damages the file.
class SaveStore {
 public:
  using Value = std::variant<int, bool, Date>;

  // The store kept in "save.db" in `dir`. A damaged file is moved aside and the store starts empty; a folder
  // that cannot be used gives a store in memory; a file that can be read but not written gives its values,
  // and changes stay in memory. A file holding rows this store cannot read (another type, a value past the
  // range, a date that is no date) keeps a copy of itself beside it, drops those rows and gives the values
  // it can read. Each way one error line is logged.
  static std::unique_ptr<SaveStore> open(const std::filesystem::path& dir, Log& log);
  static std::unique_ptr<SaveStore> in_memory();

  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  ~SaveStore();

  // The type is kept with the value: a key that is absent or holds another type reads as the default.
  int GetInt(const std::string& key, int def) const;
  bool GetBool(const std::string& key, bool def) const;
  std::optional<Date> GetDate(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetBool(const std::string& key, bool value);
  // A date outside 0001-01-01..9999-12-31 or with impossible fields is clamped into a real date.
  void SetDate(const std::string& key, Date value);
  bool HasKey(const std::string& key) const;
  // Whether the file held a row for `key` that could not be read (it reads as absent), and nothing has
  // written the key since: a damaged value, not a value never written.
  bool unreadable(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Runs `writes` (calls of the setters above) as one transaction: a crash at any instant leaves all of them
  // in the file or none, so keys that belong together are never seen apart. Nested calls join the outer one.
  void WriteTogether(const std::function<void()>& writes);

  // Every key with its value, sorted by key.
  std::vector<std::pair<std::string, Value>> entries() const;
  // Whether writes still reach a file. A failed write is logged once and the store carries on in memory.
  bool persistent() const { return disk_ != nullptr; }

 private:
  struct Disk;
  SaveStore(std::unique_ptr<Disk> disk, Log* log);
  void write(const std::string& key, std::optional<Value> value);
  void stop_writing(const std::string& reason);

  std::unique_ptr<Disk> disk_;
  Log* log_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> unreadable_;
  bool in_transaction_ = false;
};

}  // namespace eng
