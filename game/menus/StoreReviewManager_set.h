#pragma once

#include "game/menus/review_prompt.h"

class Audio_Controller;

// The review entry of the ride's support menu: opens the review prompt and closes the menu.
class StoreReviewManager_set : public ReviewPromptOpener {
 public:
  void Awake() override;
  void onClickAct();
  void popup_open_se();
  void popup_close_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
