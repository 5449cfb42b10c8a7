#pragma once

#include <cstdint>

namespace eng {

// A handle to a scene object that stays safe after the object is gone: the world resolves it to the
// object while it is live and to null afterwards (a slot index with a generation).
struct ObjectId {
  uint32_t index = 0xFFFFFFFFu;
  uint32_t generation = 0;

  bool valid() const { return index != 0xFFFFFFFFu; }
  bool operator==(const ObjectId&) const = default;
};

}  // namespace eng
