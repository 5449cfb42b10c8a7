#pragma once

#include "engine/core/behaviour.h"

// The notice that a link could not be opened on this device: its caption in the player's language; it goes
// by itself after a few seconds, or at a tap.
class link_notice_Script : public eng::Behaviour {
 public:
  eng::TextLabel* caption = nullptr;
  float seconds = 3;

  void Start() override;
  void onClickAct();
};
