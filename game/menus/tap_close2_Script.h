#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class StoreReviewManager;

// The review prompt's close button: closes the prompt and forgets a low rating.
class tap_close2_Script : public eng::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void onClickAct();
  // Hook: sets the manager's Review_set_low.
  void SetValue2(int value);
  void popup_open_se();
  void popup_close_se();

 private:
  Audio_Controller* SE_script = nullptr;
  eng::WeakBehaviour<StoreReviewManager> anotherScript;
};
