#include "engine/scene/json_text.h"

namespace eng {

namespace {

// The reader's own tree builder, told not to throw: a parse error is kept here instead. Nothing is thrown or
// caught, so the browser build links no exception runtime (with it, every call that may unwind, in the
// reader and in the C++ library, goes through JavaScript).
class JsonTreeBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit JsonTreeBuilder(nlohmann::json& out) : json_sax_dom_parser(out, false) {}

  // Malformed text, at a byte.
  bool parse_error(size_t, const std::string&, const nlohmann::json::parse_error& e) {
    if (!error) error = JsonTextError{true, e.byte, e.what()};
    return false;
  }
  // Well-formed text past what the reader holds, such as a number beyond the double range.
  template <class Exception>
  bool parse_error(size_t, const std::string&, const Exception& e) {
    if (!error) error = JsonTextError{false, 0, e.what()};
    return false;
  }

  std::optional<JsonTextError> error;
};

}  // namespace

std::optional<JsonTextError> read_json_text(std::string_view text, nlohmann::json& out) {
  nlohmann::json tree;
  JsonTreeBuilder builder(tree);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (builder.error) return builder.error;
  out = std::move(tree);
  return std::nullopt;
}

}  // namespace eng
