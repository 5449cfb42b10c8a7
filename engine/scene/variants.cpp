/*
 * Writes an index into the placeholders of a text, or of every string value in a JSON tree. The
 * tree version calls itself on arrays and objects and builds a new tree, leaving object keys and
 * other values unchanged.
 */
#include "engine/scene/variants.h"

#include <cstdio>

namespace eng {

std::string substitute_index(std::string_view text, int index) {
  std::string out;
  out.reserve(text.size() + 4);
  size_t i = 0;
  while (i < text.size()) {
    // Text before the brace is copied as it is: "a{i02}" with index 7 gives "a", then "07".
    const size_t brace = text.find('{', i);
    out.append(text.substr(i, brace == std::string_view::npos ? std::string_view::npos : brace - i));
    if (brace == std::string_view::npos) break;
    i = brace;
    const std::string_view rest = text.substr(i);
    char digits[16];
    if (rest.starts_with("{i}")) {
      std::snprintf(digits, sizeof digits, "%d", index);
      out += digits;
      i += 3;
    } else if (rest.starts_with("{i02}") || rest.starts_with("{i03}")) {
      // rest[3] is the width digit. The width is a minimum, so 100 in "{i02}" gives "100".
      std::snprintf(digits, sizeof digits, rest[3] == '2' ? "%02d" : "%03d", index);
      out += digits;
      i += 5;
    } else {
      // Any other brace is copied literally; stepping past it keeps the loop moving.
      out += text[i++];
    }
  }
  return out;
}

nlohmann::json substitute_index_tree(const nlohmann::json& tree, int index) {
  if (tree.is_string()) return substitute_index(tree.get_ref<const std::string&>(), index);
  if (tree.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    auto& items = out.get_ref<nlohmann::json::array_t&>();
    items.reserve(tree.size());
    for (const auto& item : tree) items.push_back(substitute_index_tree(item, index));
    return out;
  }
  if (tree.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    // Members come in key order, so the end is the right hint for each insertion.
    for (auto it = tree.begin(); it != tree.end(); ++it)
      members.emplace_hint(members.end(), it.key(), substitute_index_tree(it.value(), index));
    return out;
  }
  return tree;
}

}  // namespace eng
