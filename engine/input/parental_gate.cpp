/*
 * Draws the sum a gate asks and keeps the open gates in order, so that the newest one's answer
 * button can be found. A gate whose object is gone is passed over by the lookup and swept out on
 * the next advance.
 */
#include "engine/input/parental_gate.h"

#include <algorithm>

#include "engine/core/random.h"

namespace eng {

GateSum make_gate_sum(Random& random) {
  GateSum sum;
  sum.a = random.range(2, 10);
  sum.b = random.range(2, 10);
  const int total = sum.a + sum.b;
  // Two wrong answers near the sum, so that the answers alone give nothing away.
  std::vector<int> near;
  for (int d : {-3, -2, -1, 1, 2, 3})
    if (total + d >= 1) near.push_back(total + d);
  const int first = random.range(0, static_cast<int>(near.size()));
  const int wrong1 = near[static_cast<size_t>(first)];
  // Taken out so that the second draw cannot repeat the first wrong answer.
  near.erase(near.begin() + first);
  const int wrong2 = near[static_cast<size_t>(random.range(0, static_cast<int>(near.size())))];
  sum.right = random.range(0, 3);
  int w = 0;
  // w counts the wrong answers placed: with right at 1, the order is wrong1, total, wrong2.
  for (int k = 0; k < 3; ++k)
    sum.answers[static_cast<size_t>(k)] = k == sum.right ? total : (w++ ? wrong2 : wrong1);
  return sum;
}

void ParentalGates::advance(float /*dt*/) {
  std::erase_if(open_, [](const Open& g) { return !g.gate; });
}

void ParentalGates::opened(Object& gate, Object& right_answer, Object& wrong_answer) {
  open_.push_back({&gate, &right_answer, &wrong_answer});
}

Object* ParentalGates::answer_button(bool pass) const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    Object* gate = it->gate.get();
    if (!gate || !gate->shown()) continue;
    return pass ? it->right.get() : it->wrong.get();
  }
  return nullptr;
}

}  // namespace eng
