/*
 * Picks a random template and leaves its index with the caller.
 */
#include "game/traffic/draw_template.h"

#include <cstddef>

#include "engine/core/random.h"

const eng::Prefab* draw_template(eng::Random& random, const std::vector<const eng::Prefab*>& list,
                                 int& chosen) {
  chosen = random.range(0, static_cast<int>(list.size()));
  // An empty list has no valid index, so it always ends here.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(chosen)];
}
