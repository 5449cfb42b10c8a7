#pragma once

// Queries on the runner's --dump-state JSON: its "objects" in creation order.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace test {

// Every object whose field `key` is `value`, in creation order.
inline std::vector<nlohmann::json> dumped_where(const nlohmann::json& state, const char* key,
                                                const std::string& value) {
  std::vector<nlohmann::json> out;
  for (const auto& o : state["objects"])
    if (o[key] == value) out.push_back(o);
  return out;
}

inline std::vector<nlohmann::json> with_tag(const nlohmann::json& state, const std::string& tag) {
  return dumped_where(state, "tag", tag);
}

// The first object with the field's value, or null.
inline nlohmann::json first_where(const nlohmann::json& state, const char* key, const std::string& value) {
  for (const auto& o : state["objects"])
    if (o[key] == value) return o;
  return nlohmann::json();
}

inline nlohmann::json at_path(const nlohmann::json& state, const std::string& path) {
  return first_where(state, "path", path);
}
inline nlohmann::json named(const nlohmann::json& state, const std::string& name) {
  return first_where(state, "name", name);
}

}  // namespace test
