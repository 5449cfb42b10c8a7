#pragma once

#include "engine/core/behaviour.h"

namespace eng {
struct AudioClip;
}

// The main train answering a child's tap: its horn on its own audio source and a little hop on its springs,
// up and settling back onto the rails. The tap box takes the width of the train's picture, whichever train
// it is. A tap while it hops is dropped; it gives no heart (the rear train's taps may).
class main_train_tap : public eng::Behaviour {
 public:
  static constexpr float kHopHeight = 0.12f;
  static constexpr float kUpTime = 0.08f;
  static constexpr float kSettleTime = 0.45f;

  // Editor field: the horn.
  const eng::AudioClip* se = nullptr;

  void Start() override;
  // The tap handler.
  void onClickAct();

 private:
  int ikkai = 0;  // 1 while it hops
  float own_y = 0;
};
