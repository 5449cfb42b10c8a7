#pragma once

#include "engine/core/behaviour.h"

namespace eng {
class TextLabel;
}

// The countdown of the special time: shows the whole seconds left and removes its own object once the time
// has run out (or the ledger removes it by its tag "sp_timer" when the special buttons end the period). It
// stands still while a full-screen ad covers the game, as the panel's buttons do.
class SP_Timer_Script : public eng::Behaviour {
 public:
  // Editor fields.
  eng::TextLabel* timerText = nullptr;  // a label under the countdown itself: it lives as long
  float totalTime = 60;

  void Update() override;

 private:
  int seconds = 0;
};
