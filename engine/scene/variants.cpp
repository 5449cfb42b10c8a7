#include "engine/scene/variants.h"

#include <cstdio>

namespace eng {

std::string substitute_index(std::string_view text, int index) {
  std::string out;
  out.reserve(text.size() + 4);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      const std::string_view rest = text.substr(i);
      char digits[16];
      if (rest.starts_with("{i}")) {
        std::snprintf(digits, sizeof digits, "%d", index);
        out += digits;
        i += 3;
        continue;
      }
      if (rest.starts_with("{i02}") || rest.starts_with("{i03}")) {
        std::snprintf(digits, sizeof digits, rest[3] == '2' ? "%02d" : "%03d", index);
        out += digits;
        i += 5;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

nlohmann::json substitute_index_tree(const nlohmann::json& tree, int index) {
  if (tree.is_string()) return substitute_index(tree.get_ref<const std::string&>(), index);
  if (tree.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : tree) out.push_back(substitute_index_tree(item, index));
    return out;
  }
  if (tree.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : tree.items()) out[key] = substitute_index_tree(value, index);
    return out;
  }
  return tree;
}

}  // namespace eng
