#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Log;

// Integers and texts by key. Writes are held in memory until Save() writes them all in one transaction, so a
// crash before Save() loses them, as the platform's preference store does. Reads see unsaved writes.
class PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  // The store kept in "preferences.db" in `dir`. A damaged file is moved aside and the store starts empty; a
  // folder that cannot be used gives a store in memory. A file holding rows this store cannot read keeps a
  // copy of itself beside it, drops those rows and gives the values it can read. Each way one error line
  // is logged.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir, Log& log);
  static std::unique_ptr<PreferenceStore> in_memory();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  // A key that is absent or holds the other type reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, std::string def = "") const;
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every change since the last Save() to the file. A failed write is logged once and the store
  // carries on in memory.
  void Save();

  // Every key with its value, sorted by key (unsaved writes included).
  std::vector<std::pair<std::string, Value>> entries() const;
  // Whether changes still reach a file.
  bool persistent() const { return disk_ != nullptr; }

 private:
  struct Disk;
  PreferenceStore(std::unique_ptr<Disk> disk, Log* log);
  void change(const std::string& key, std::optional<Value> value);

  std::unique_ptr<Disk> disk_;
  Log* log_ = nullptr;
  std::map<std::string, Value> values_;
  std::map<std::string, std::optional<Value>> pending_;  // unsaved writes; nullopt deletes the key
  bool clear_pending_ = false;                           // DeleteAll() since the last Save()
};

}  // namespace eng
