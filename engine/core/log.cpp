/*
 * Sends each log line to the sink and, while capturing, keeps it for texts(). It also turns
 * numbers into short text that reads back as the same value.
 */
#include "engine/core/log.h"

#include <charconv>
#include <cmath>

namespace eng {

void Log::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // The sink comes first because capturing moves the line away.
  if (sink_) sink_(line);
  if (capturing_) captured_.push_back(std::move(line));
}

std::vector<std::string> Log::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : captured_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

std::string Log::format(const LogLine& line) {
  switch (line.level) {
    case LogLevel::Warning:
      return "warning: " + line.text;
    case LogLevel::Error:
      return "error: " + line.text;
    default:
      return line.text;
  }
}

namespace {
template <class T>
std::string shortest(T value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  // Fixed notation can outgrow the buffer: 1e300 needs 301 digits. The plain overload then picks
  // the shorter notation, giving 1e+300.
  if (res.ec != std::errc()) res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string number_text(double value) {
  return shortest(value);
}
std::string number_text(float value) {
  return shortest(value);
}
std::string number_text(long long value) {
  return std::to_string(value);
}

}  // namespace eng
