#include "game/menus/ParentalGatePuzzle.h"

#include "engine/core/random.h"

GatePuzzle make_gate_puzzle(eng::Random& random) {
  GatePuzzle puzzle;
  // About nine draws in ten are kept; a sum with a repeated digit (33, 55) is drawn again.
  do {
    puzzle.a = random.range(11, 90);
    puzzle.b = random.range(2, 10);
  } while (puzzle.answer() > 99 || puzzle.tens() == puzzle.ones());
  return puzzle;
}
