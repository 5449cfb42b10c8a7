#pragma once

#include "engine/core/behaviour.h"

// A popup that swells open when it starts (its depth scale stays).
class PopUp_Script : public eng::Behaviour {
 public:
  void Start() override;
};
