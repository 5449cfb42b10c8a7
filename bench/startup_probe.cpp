// Times the game's start-up from the outside: starts the command with TRAIN_RIDE_STARTUP_TRACE=1, counts
// every "startup: NAME MS" line it writes to stderr from the moment this program started it (so the dynamic
// loader is counted too), and reads the process's peak resident memory when it ends. A window game is asked
// to close (SIGTERM, as a desktop would) once its first frame is presented, after --after MS of play.
//
//   startup_probe [--runs N] [--after MS] -- build/train-ride [ARGS...]
//
// Prints, for each mark, the median over the runs of the milliseconds from launch and the step from the mark
// before, then the median time to the process's end and its peak memory. bench/startup.sh runs it on the
// window and on a headless screenshot.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
  std::vector<std::pair<std::string, double>> marks;  // in the order written, ms from launch
  double end_ms = 0;
  double peak_rss_mb = 0;
  double first_frame_rss_mb = 0;  // the peak up to the first frame presented (window runs)
  double cpu_ms = 0;              // user and system time of all its threads
  int status = 0;
};

// The process's peak resident memory so far, from /proc (0 where there is none).
double peak_rss_so_far_mb(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* status = std::fopen(path.c_str(), "r");
  if (!status) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtod(line + 6, nullptr);
  std::fclose(status);
  return kb / 1024.0;
}

bool run_once(char** argv, double after_ms, Run& run) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> env_text{"TRAIN_RIDE_STARTUP_TRACE=1"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TRAIN_RIDE_STARTUP_TRACE=", 25) != 0) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);

  pid_t pid = 0;
  const double start = now_ms();
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[0], std::strerror(spawned));
    close(pipe_fds[0]);
    return false;
  }

  FILE* in = fdopen(pipe_fds[0], "r");
  char line[4096];
  bool asked_to_close = false;
  while (std::fgets(line, sizeof line, in)) {
    if (std::strncmp(line, "startup: ", 9) != 0) continue;
    char* last_space = std::strrchr(line, ' ');
    if (!last_space || last_space < line + 9) continue;
    const double at = std::strtod(last_space + 1, nullptr);
    run.marks.emplace_back(std::string(line + 9, last_space), at - start);
    if (!asked_to_close && run.marks.back().first == "first frame presented") {
      asked_to_close = true;
      run.first_frame_rss_mb = peak_rss_so_far_mb(pid);
      if (after_ms > 0) usleep(static_cast<useconds_t>(after_ms * 1000));
      kill(pid, SIGTERM);
    }
  }
  fclose(in);
  rusage usage{};
  while (wait4(pid, &run.status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.end_ms = now_ms() - start;
  run.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  double after_ms = 0;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--after") == 0 && i + 1 < argc)
      after_ms = std::max(0.0, std::atof(argv[++i]));
    else {
      std::fprintf(stderr, "usage: startup_probe [--runs N] [--after MS] -- COMMAND [ARGS...]\n");
      return 2;
    }
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr, "usage: startup_probe [--runs N] [--after MS] -- COMMAND [ARGS...]\n");
    return 2;
  }
  char** command = argv + i + 1;

  std::vector<std::string> order;  // mark names in the order the first run wrote them
  std::map<std::string, std::vector<double>> at;
  std::vector<double> ends, peaks, cpu, first_frame_peaks;
  for (int r = 0; r < runs; ++r) {
    Run run;
    if (!run_once(command, after_ms, run)) return 1;
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0)
      std::fprintf(stderr, "startup_probe: run %d exited with %d\n", r + 1, WEXITSTATUS(run.status));
    for (const auto& [name, ms] : run.marks) {
      if (!at.count(name)) order.push_back(name);
      at[name].push_back(ms);
    }
    ends.push_back(run.end_ms);
    peaks.push_back(run.peak_rss_mb);
    if (run.first_frame_rss_mb > 0) first_frame_peaks.push_back(run.first_frame_rss_mb);
    cpu.push_back(run.cpu_ms);
  }

  // The fastest run shows the start-up least disturbed by other work on the same cores.
  std::printf("%-24s %10s %10s %10s   (ms from launch, %d runs)\n", "mark", "median", "step", "fastest",
              runs);
  double before = 0;
  auto row = [&](const std::string& name, const std::vector<double>& times) {
    const double m = median(times);
    std::printf("%-24s %10.1f %10.1f %10.1f\n", name.c_str(), m, m - before,
                *std::min_element(times.begin(), times.end()));
    before = m;
  };
  for (const std::string& name : order) row(name, at[name]);
  row("process end", ends);
  std::printf("cpu_ms %.1f (median, all threads, to the process's end)\n", median(cpu));
  std::printf("peak_rss_mb %.1f (median; lowest %.1f, highest %.1f)\n", median(peaks),
              *std::min_element(peaks.begin(), peaks.end()), *std::max_element(peaks.begin(), peaks.end()));
  if (!first_frame_peaks.empty())
    std::printf("peak_rss_at_first_frame_mb %.1f (median; lowest %.1f, highest %.1f)\n",
                median(first_frame_peaks),
                *std::min_element(first_frame_peaks.begin(), first_frame_peaks.end()),
                *std::max_element(first_frame_peaks.begin(), first_frame_peaks.end()));
  return 0;
}
