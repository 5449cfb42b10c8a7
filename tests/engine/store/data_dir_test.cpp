/*
 * Checks how the user's data folder is chosen: the program's own variable first, then
 * XDG_DATA_HOME, then HOME, and last the home folder of the account. Guards set or clear all three
 * variables for each case, so the values of the machine running the tests do not affect the result
 * and are restored afterwards.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace eng {
namespace {

// Sets or clears the variables for one case and puts the old values back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may stop being valid once the variable
    // is changed.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that was absent is removed again; restoring it as an empty string would leave a
    // different environment.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsTheVariablesInOrder) {
  struct Case {
    const char* own;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A null pointer means the variable is unset and "" means set but empty. Both fall through to
  // the next choice, as the second and third rows show.
  const Case cases[] = {
      {"/data/own", "/xdg", "/home/kid", "/data/own"},
      {nullptr, "/xdg", "/home/kid", "/xdg/train-ride"},
      {"", "/xdg", "/home/kid", "/xdg/train-ride"},
      {nullptr, nullptr, "/home/kid", "/home/kid/.local/share/train-ride"},
      {nullptr, "relative/xdg", "/home/kid", "/home/kid/.local/share/train-ride"},  // relative XDG is ignored
      {nullptr, "", "/home/kid", "/home/kid/.local/share/train-ride"},
  };
  for (const auto& c : cases) {
    ScopedEnv own("TRAIN_RIDE_DATA_DIR", c.own), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(user_data_dir(), std::filesystem::path(c.expected)) << c.expected;
  }
}

TEST(DataDir, WithoutHomeUsesTheAccountsHomeFolder) {
  ScopedEnv own("TRAIN_RIDE_DATA_DIR", nullptr), xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
  const std::filesystem::path dir = user_data_dir();
  // The account's home differs between machines, so only the shape of the path and its last two
  // parts are checked.
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "train-ride");
  EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
}  // namespace eng
