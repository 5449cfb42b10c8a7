/*
 * Builds one JSON object from a traced event: frame, kind and name first, then each detail as its
 * own member, with a visitor choosing the text form from the type the detail holds. Every string
 * passes through json_string, so a line break inside one is escaped and the result stays on a
 * single line.
 */
#include "app/event_lines.h"

#include <variant>

#include "app/json_text.h"
#include "engine/core/event_trace.h"

namespace app {

namespace {

struct ValueText {
  std::string operator()(const std::string& text) const { return json_string(text); }
  std::string operator()(int64_t number) const { return std::to_string(number); }
  std::string operator()(double number) const { return json_number(number); }
  std::string operator()(bool flag) const { return flag ? "true" : "false"; }
  std::string operator()(const std::vector<std::string>& texts) const {
    std::string out = "[";
    // The separator goes before each entry but the first: a and b give ["a", "b"], and no texts
    // give [].
    for (size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + json_string(texts[i]);
    return out + "]";
  }
};

}  // namespace

std::string event_line(const eng::TraceEvent& event) {
  std::string line = "{\"frame\": " + std::to_string(event.frame) + ", \"kind\": " + json_string(event.kind) +
                     ", \"name\": " + json_string(event.name);
  for (const eng::TraceField& field : event.details)
    line += ", " + json_string(field.key) + ": " + std::visit(ValueText{}, field.value);
  return line + "}";
}

}  // namespace app
