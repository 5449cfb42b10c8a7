#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Why a JSON text could not be read: malformed (at a byte), or well-formed but past what the reader holds
// (a number beyond the double range). `what` is the reader's own message.
struct JsonTextError {
  bool malformed = true;
  size_t byte = 0;
  std::string what;
};

// Reads a JSON document. The reader reports errors by throwing; this is the one place that catches, so that
// a build that pays for catching (the browser's) pays for it here only, not in the whole loader.
std::optional<JsonTextError> read_json_text(std::string_view text, nlohmann::json& out);

}  // namespace eng
