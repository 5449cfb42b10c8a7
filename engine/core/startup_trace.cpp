#include "engine/core/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace eng {

bool startup_trace_on() {
  static const bool on = [] {
    const char* value = std::getenv("TRAIN_RIDE_STARTUP_TRACE");
    return value && std::strcmp(value, "1") == 0;
  }();
  return on;
}

void startup_mark(std::string_view name) {
  if (!startup_trace_on()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  // Unbuffered and in one call, so that the line is out before anything after the mark happens.
  std::fprintf(stderr, "startup: %.*s %.3f\n", static_cast<int>(name.size()), name.data(), ms);
}

}  // namespace eng
