#pragma once

namespace eng {
class Random;
}

// The parental gate's task: a two-digit number plus a single digit, both written in words, whose sum the
// grown-up types on a number pad (two digits, then OK). The sum's two digits always differ, so a child who
// taps one key over and over never answers it.
struct GatePuzzle {
  int a = 0;  // 11 to 89
  int b = 0;  // 2 to 9
  int answer() const { return a + b; }
  int tens() const { return answer() / 10; }
  int ones() const { return answer() % 10; }
};

GatePuzzle make_gate_puzzle(eng::Random& random);
