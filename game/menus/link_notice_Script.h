#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// The notice that a link could not be opened on this device: its caption in the player's language; it goes
// by itself after a few seconds, or at a tap. Its root is a canvas on the cover layer, so it shows above the
// menu that asked for the link and the ride's own canvas; the panel under it is what swells in.
class link_notice_Script : public eng::Behaviour {
 public:
  eng::TextLabel* caption = nullptr;
  eng::WeakRef panel;
  float seconds = 3;

  void Start() override;
  void onClickAct();
};
