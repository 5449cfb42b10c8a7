#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// What the content may grow to once read and built. A repeated template makes its copies and a template-list
// pattern its entries only while loading, so a small file can stand for gigabytes; these bounds are checked
// on the estimate below before anything is made, far above any real content (the shipped files estimate below
// 0.1 MB each, under 0.5 MB in all) and far below what would exhaust a phone.
inline constexpr size_t kMaxEntryExpansionBytes = 64u << 20;     // one template entry, all its copies
inline constexpr size_t kMaxFileExpansionBytes = 64u << 20;      // one file's templates, or one scene
inline constexpr size_t kMaxContentExpansionBytes = 128u << 20;  // every file together

// What a template-list pattern may be: the reader refuses a longer one or a larger count with one problem.
inline constexpr long long kMaxPatternCount = 10000;
inline constexpr size_t kMaxPatternLength = 256;

// About how many bytes one copy of a document tree takes once read and built: each value's record in the
// tree and in what is built from it, strings and keys twice (the tree's copy and the built one), every
// template-list pattern's entries (each a template or a problem about an id that does not exist; nothing for
// a pattern the reader refuses), and the path of node names that each value's problems and each node's label
// carry.
size_t expansion_bytes(const nlohmann::json& tree);

// "about 1234 MB" for messages; sizes below 1 MB read "about 1 MB".
std::string megabytes(size_t bytes);

}  // namespace eng
