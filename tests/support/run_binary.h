#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// What a run of a program printed and how it ended (-1: it did not exit normally, e.g. it crashed).
struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs `program` with `args` through the shell, its output caught in files under `scratch`.
inline RunResult run_binary(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& scratch) {
  std::string command = shell_quote(program);
  for (const auto& a : args) command += " " + shell_quote(a);
  const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  command += " </dev/null >" + shell_quote(out.string()) + " 2>" + shell_quote(err.string());
  const int status = std::system(command.c_str());
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  RunResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read(out);
  r.err = read(err);
  return r;
}

}  // namespace testing_support
