#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/input/parental_gate.h"

// The drawn parental gate: "what is seven plus five?" in the player's language, three answer buttons and a
// way back. The right answer opens the held link; a wrong one, or the way back, closes the gate and opens
// nothing.
class ParentalGatePanel : public eng::Behaviour {
 public:
  eng::TextLabel* title = nullptr;
  eng::TextLabel* question = nullptr;
  eng::TextLabel* back_text = nullptr;
  std::vector<eng::WeakRef> answers;  // three buttons, each with its own label, bound to onClickAnswer(k)

  // The link to open once solved, and what to do then (given by ParentalGate before the gate starts).
  void Hold(std::string url, std::function<void()> after_open);

  void Start() override;
  void onClickAnswer(int k);
  void onClickBack();

 private:
  void close();

  eng::GateSum sum;
  std::string url_;
  std::function<void()> after_open_;
  bool answered_ = false;
};
