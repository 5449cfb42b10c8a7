#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The log: every line goes to the sink (the runner prints it) and, while capturing, into a list for tests.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  void set_sink(Sink sink) { sink_ = std::move(sink); }
  void set_capture(bool on) { capturing_ = on; }
  const std::vector<LogLine>& captured() const { return captured_; }
  // Captured lines of the given level, text only.
  std::vector<std::string> texts(LogLevel level = LogLevel::Info) const;
  void clear_captured() { captured_.clear(); }

  // "warning: " and "error: " prefixes, as printed by the runner.
  static std::string format(const LogLine& line);

 private:
  Sink sink_;
  bool capturing_ = true;
  std::vector<LogLine> captured_;
};

// Plain decimal form of a number, as log lines and labels show it: 2, 0.01, 6.03 (shortest round-trip form).
std::string number_text(double value);
std::string number_text(float value);
std::string number_text(long long value);
inline std::string number_text(int value) {
  return number_text(static_cast<long long>(value));
}

}  // namespace eng
