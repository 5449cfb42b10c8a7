#include "engine/scene/json_text.h"

namespace eng {

std::optional<JsonTextError> read_json_text(std::string_view text, nlohmann::json& out) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    return JsonTextError{true, e.byte, e.what()};
  } catch (const nlohmann::json::exception& e) {
    return JsonTextError{false, 0, e.what()};
  }
  return std::nullopt;
}

}  // namespace eng
