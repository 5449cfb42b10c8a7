#pragma once

#include <vector>

namespace eng {
class Random;
struct Prefab;
}  // namespace eng

// Draws an index from 0 to the list's size - 1 into `chosen` and gives that template; null when the list is
// empty or holds no template there (data the content check reports).
const eng::Prefab* draw_template(eng::Random& random, const std::vector<const eng::Prefab*>& list,
                                 int& chosen);
