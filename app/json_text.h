#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Pieces of the runner's JSON output, written by hand so that the bytes never change between runs.

// A JSON string; bad UTF-8 (in a label, say) is replaced rather than stopping the output.
inline std::string json_string(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A number with four decimals; never "-0.0000"; null when not finite.
inline std::string json_number(double value) {
  if (!std::isfinite(value)) return "null";
  if (std::fabs(value) < 0.00005) return "0.0000";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  return buf;
}

}  // namespace app
