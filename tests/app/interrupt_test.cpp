// A headless run stopped by SIGINT or SIGTERM leaves no temporary data folder behind, as a run that ends
// by itself does, and ends by the signal it was sent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts the runner with TMPDIR in `tmp`; its output goes nowhere.
pid_t start_run(const fs::path& tmp, const std::string& frames) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("TRAIN_RIDE_NO_AUDIO", "1", 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    const char* args[] = {TRAIN_RIDE_BINARY, "--headless",   "--scene", "MainScene",
                          "--frames",        frames.c_str(), nullptr};
    execv(TRAIN_RIDE_BINARY, const_cast<char* const*>(args));
    _exit(127);
  }
  return pid;
}

bool empty_folder(const fs::path& dir) {
  return fs::is_empty(dir);
}

class Interrupted : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    tmp_ = fs::temp_directory_path() /
           ("train-ride-interrupt-" + std::to_string(GetParam()) + "-" + std::to_string(::getpid()));
    fs::remove_all(tmp_);
    fs::create_directories(tmp_);
  }
  void TearDown() override { fs::remove_all(tmp_); }
  fs::path tmp_;
};

TEST_P(Interrupted, RunRemovesItsDataFolderAndEndsByTheSignal) {
  const int signal_sent = GetParam();
  // A run that ends by itself, for comparison.
  int status = 0;
  const pid_t whole = start_run(tmp_, "30");
  ASSERT_EQ(waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(empty_folder(tmp_));

  // A run far too long to finish, stopped once its data folder is there.
  const pid_t pid = start_run(tmp_, "100000000");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (empty_folder(tmp_) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(empty_folder(tmp_)) << "the run made no data folder";
  ASSERT_EQ(kill(pid, signal_sent), 0);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_sent) << "status " << status;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(tmp_)) left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front());
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
