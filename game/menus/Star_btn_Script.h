#pragma once

#include "game/menus/review_prompt.h"

class Audio_Controller;

// The small star button shown from the fourth start: opens the review prompt again. A tap while the prompt
// is open does nothing.
class Star_btn_Script : public ReviewPromptOpener {
 public:
  void Awake() override;
  void onClickAct();
  void popup_open_se();
  void popup_close_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
