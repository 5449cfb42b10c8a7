#include "engine/scene/expansion.h"

#include <cstdint>
#include <vector>

namespace eng {

using nlohmann::json;

namespace {

// Measured on the built content: a value's record in the tree (a map or array slot and its json) and what a
// node or field made of it holds; a node's record (placement, components, label, bookkeeping); a pattern's
// entry (a pointer, or a problem with its message and id).
constexpr size_t kValueBytes = 96;
constexpr size_t kObjectBytes = 640;
constexpr size_t kPatternEntryBytes = 384;

size_t saturating_add(size_t a, size_t b) {
  return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

size_t saturating_mul(size_t a, size_t b) {
  return b != 0 && a > SIZE_MAX / b ? SIZE_MAX : a * b;
}

}  // namespace

size_t expansion_bytes(const json& tree) {
  size_t bytes = 0;
  // Each value with the length of the node path above it (names joined by "/").
  std::vector<std::pair<const json*, size_t>> stack{{&tree, 0}};
  while (!stack.empty()) {
    auto [j, path] = stack.back();
    stack.pop_back();
    bytes = saturating_add(bytes, kValueBytes + path);
    if (j->is_string()) bytes = saturating_add(bytes, 2 * j->get_ref<const std::string&>().size());
    if (j->is_object()) {
      if (auto name = j->find("name"); name != j->end() && name->is_string())
        path += name->get_ref<const std::string&>().size() + 1;
      bytes = saturating_add(bytes, kObjectBytes + path);
      auto pattern = j->find("pattern");
      auto count = j->find("count");
      if (pattern != j->end() && pattern->is_string() && count != j->end() && count->is_number_integer() &&
          count->get<long long>() > 0 && count->get<long long>() <= kMaxPatternCount &&
          pattern->get_ref<const std::string&>().size() <= kMaxPatternLength) {
        const size_t entries = static_cast<size_t>(count->get<long long>());
        const size_t entry = kPatternEntryBytes + path + 2 * pattern->get_ref<const std::string&>().size();
        bytes = saturating_add(bytes, saturating_mul(entries, entry));
      }
      for (auto it = j->begin(); it != j->end(); ++it) {
        bytes = saturating_add(bytes, 2 * it.key().size());
        stack.emplace_back(&it.value(), path);
      }
    }
    if (j->is_array())
      for (const json& child : *j) stack.emplace_back(&child, path);
  }
  return bytes;
}

std::string megabytes(size_t bytes) {
  const size_t mb = bytes >> 20;
  return "about " + std::to_string(mb == 0 ? 1 : mb) + " MB";
}

}  // namespace eng
