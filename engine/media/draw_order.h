#pragma once

#include <cstdint>

namespace eng {

class Object;

// The order things are drawn in. The renderer draws by it and the tap search picks by it, so that a tap goes
// to what the child sees on top.
struct DrawKey {
  float z = 0;    // world depth: larger is farther
  int order = 0;  // the sprite's order among sprites at the same depth: higher is in front
  uint64_t creation = 0;
};
// The key of an object in the world (not under a canvas): its world depth, its sprite's order (0 without).
DrawKey draw_key(const Object& object);
// World objects: farther first, then lower sprite order, then earlier created.
bool drawn_before(const DrawKey& a, const DrawKey& b);
// Under a canvas: hierarchy order, depth first (a parent before its children, children in their order,
// roots in creation order, the cover layer's roots after all others).
bool drawn_before_in_hierarchy(const Object& a, const Object& b);

}  // namespace eng
