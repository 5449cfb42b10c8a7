#pragma once

#include <filesystem>
#include <string>

namespace app {

// A fresh, empty folder under the system's temporary folder for one run's stores, removed with everything in
// it when the object goes. A headless run without --data-dir plays in one, so it never touches the player's
// saves.
class TempDataDir {
 public:
  TempDataDir() = default;
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // Makes the folder; false (with the reason in error) when it cannot be made.
  bool create(std::string& error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
