#include "engine/media/draw_order.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/media/sprite.h"

namespace eng {

DrawKey draw_key(const Object& object) {
  return {object.position().z, object.sprite() ? object.sprite()->order : 0, object.creation_order()};
}

// Creation order settles ties, so equal depth and sprite order still give a fixed result.
bool drawn_before(const DrawKey& a, const DrawKey& b) {
  if (a.z != b.z) return a.z > b.z;
  if (a.order != b.order) return a.order < b.order;
  return a.creation < b.creation;
}

namespace {
// The object's ancestors from its root down to itself.
std::vector<const Object*> lineage(const Object& object) {
  std::vector<const Object*> chain;
  for (const Object* o = &object; o; o = o->parent()) chain.push_back(o);
  std::reverse(chain.begin(), chain.end());
  return chain;
}
}  // namespace

bool drawn_before_in_hierarchy(const Object& a, const Object& b) {
  if (&a == &b) return false;
  const std::vector<const Object*> la = lineage(a), lb = lineage(b);
  size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  if (i == la.size()) return true;  // a holds b: a parent is drawn before its children
  if (i == lb.size()) return false;
  if (i == 0) {
    // Roots: the cover layer above the rest, each layer in creation order.
    if (la[0]->on_top() != lb[0]->on_top()) return lb[0]->on_top();
    return la[0]->creation_order() < lb[0]->creation_order();
  }
  const auto& siblings = la[i - 1]->children();
  return std::find(siblings.begin(), siblings.end(), la[i]) <
         std::find(siblings.begin(), siblings.end(), lb[i]);
}

}  // namespace eng
