#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Variant numbering for repeated templates and template-list patterns: "{i}" becomes the index, "{i02}" the
// index in two digits, "{i03}" in three.
std::string substitute_index(std::string_view text, int index);
// The same substitution in every string value of a JSON tree (keys stay as they are).
nlohmann::json substitute_index_tree(const nlohmann::json& tree, int index);

}  // namespace eng
