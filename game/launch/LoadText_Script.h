#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace eng {
class TextLabel;
}

// Puts the loading panel's caption in the player's language. It sits on an object that is shown from the
// start (the loading panel itself is hidden until a load begins, and gets no calls until then), and sets
// the caption when it starts, from the language flag of "_ScriptFolder".
class LoadText_Script : public eng::Behaviour {
 public:
  eng::TextLabel* label = nullptr;
  std::string text_j;
  std::string text_e;

  void Start() override;
};
