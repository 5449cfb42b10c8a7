#pragma once

#include "game/menus/review_prompt.h"

// The review prompt's launch counter: counts the starts of its scene in "kidou_rev", opens the prompt by
// itself at the third start and shows the star button from the fourth, until the player has reviewed.
class StoreReviewManager_controller : public ReviewPromptOpener {
 public:
  bool ForceTest_2kai = false;
  bool ForceTest_3kai = false;
  int Kidou_num_rev = 0;
  const eng::Prefab* star_btn = nullptr;

  void Start() override;

 private:
  int review_shita = 0;
};
