// `train-ride --check` on the shipped content: exit 0 and the one summary line, nothing filtered away.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell, with its output and errors sent to one temporary file,
// named by process id so that parallel runs don't share it.
TEST(ShippedCheck, ReportsNoProblemAtAll) {
  const fs::path out =
      fs::temp_directory_path() / ("train-ride-check-" + std::to_string(::getpid()) + ".txt");
  const std::string command = std::string(TRAIN_RIDE_BINARY) + " --check --content " + TRAIN_RIDE_SOURCE_DIR +
                              "/content > " + out.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  fs::remove(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  const std::string all = text.str();
  // A match at position 0 means the text starts with the summary; the single newline below then
  // rules out a further line, such as a warning.
  EXPECT_EQ(all.rfind("content ok: 3 scenes, ", 0), 0u) << all;
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << all;
}

}  // namespace
