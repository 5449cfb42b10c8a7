#pragma once

#include <array>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/core/world_system.h"

namespace eng {

class Random;
class World;

// The task of a parental gate: a sum of two numbers that an adult adds at a glance once they are written in
// words, and three answers to pick from, one of them right. A small child can neither read the words nor
// add them.
struct GateSum {
  int a = 0;
  int b = 0;
  std::array<int, 3> answers{};
  int right = 0;  // the index of a + b in answers
};

// Addends from 2 to 9; the two wrong answers are near the sum (one to three away, never below 1), all three
// different, in a drawn order.
GateSum make_gate_sum(Random& random);

// The parental gates shown now, each with its answer buttons, newest last. The game registers a gate when
// it draws one; a script (the headless runner) answers the newest as an adult or a child would, by tapping
// its right or a wrong answer.
class ParentalGates : public WorldSystem {
 public:
  static constexpr int kStage = 0;
  explicit ParentalGates(World& /*world*/) {}

  int stage() const override { return kStage; }
  void advance(float dt) override;
  void clear() override { open_.clear(); }

  void opened(Object& gate, Object& right_answer, Object& wrong_answer);
  // The button that answers the newest gate still shown: the right answer to pass, a wrong one to fail;
  // null when no gate is open.
  Object* answer_button(bool pass) const;
  bool any_open() const { return answer_button(true) != nullptr; }

 private:
  struct Open {
    WeakRef gate, right, wrong;
  };
  std::vector<Open> open_;
};

}  // namespace eng
