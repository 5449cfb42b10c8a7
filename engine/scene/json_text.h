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

// Reads a JSON document; on an error `out` is left as it was.
std::optional<JsonTextError> read_json_text(std::string_view text, nlohmann::json& out);

}  // namespace eng
