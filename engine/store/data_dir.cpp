/*
 * Picks the data folder from the environment, falling back to the home folder; it only builds the
 * path and creates nothing.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace eng {

namespace {

const char* non_empty_env(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset; an empty HOME would otherwise give a path relative to the
  // working directory.
  return value && *value ? value : nullptr;
}

std::filesystem::path home_dir() {
  if (const char* home = non_empty_env("HOME")) return home;
  // No $HOME (a bare service environment): ask the password database.
  passwd entry{};
  passwd* found = nullptr;
  std::string buf(16384, '\0');
  // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are checked.
  // The text lives in buf and is copied into the returned path before buf goes away.
  if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

}  // namespace

std::filesystem::path user_data_dir() {
  // Used as it stands, with no subfolder added.
  if (const char* dir = non_empty_env("TRAIN_RIDE_DATA_DIR")) return dir;
  if (const char* xdg = non_empty_env("XDG_DATA_HOME")) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "train-ride";
  }
  return home_dir() / ".local" / "share" / "train-ride";
}

}  // namespace eng
