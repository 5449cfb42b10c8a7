#pragma once

#include <string_view>

namespace eng {

// Marks along the way from launch to the first frame on screen, for measuring start-up (bench/startup.sh).
// With TRAIN_RIDE_STARTUP_TRACE=1 in the environment each mark writes one line to standard error,
//   startup: NAME MS
// MS being the system's monotonic clock in milliseconds, so that the launcher can count from the moment it
// started the process (the dynamic loader included). Without it a mark costs one branch and writes nothing.
bool startup_trace_on();
void startup_mark(std::string_view name);

}  // namespace eng
