#pragma once

#include "engine/core/behaviour.h"

namespace eng {
class Animator;
}

// The heart button: it opens the heart-plus popup, and bounces whenever the heart ledger gains a heart.
class Heart_plus_Btn_Script : public eng::Behaviour {
 public:
  // The button's animator is taken as soon as it exists, so that a heart gained before the button's own start
  // still bounces it; it is taken again when the button starts.
  void Awake() override;
  void Start() override;

  // Fires the "tap" animation of the button.
  void Heart_pop();

 private:
  eng::Animator* anim = nullptr;
};
