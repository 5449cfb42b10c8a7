#include "app/temp_data_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

TempDataDir::~TempDataDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool TempDataDir::create(std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return false;
  }
  // mkdtemp makes the folder with a name no other run has, readable by this user only.
  std::string pattern = (base / "train-ride-data-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  return true;
}

}  // namespace app
