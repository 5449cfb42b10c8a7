#pragma once

#include "engine/core/behaviour.h"

// The title's support menu panel: swells open and captions its buttons in the player's language.
class menuScript_Title : public eng::Behaviour {
 public:
  eng::TextLabel* titleText = nullptr;
  eng::TextLabel* ppText = nullptr;
  eng::TextLabel* quilboText = nullptr;
  eng::TextLabel* inquiryText = nullptr;

  void Awake() override;
  void Start() override;
};
