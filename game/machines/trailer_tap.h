#pragma once

#include "engine/core/weak_ref.h"
#include "game/machines/PassingCar.h"

class Audio_Controller;
class sp_big_trailer_BTN;

// The big trailer. When it starts it finds the special-period trailer button (tagged "SP_04"), if there is
// one, and frees that button's lock as it leaves, so the button can send the next trailer.
class trailer_tap : public PassingCar {
 public:
  static const PassingCarDesign kDesign;
  trailer_tap() : PassingCar(kDesign) {}

  void Awake() override;
  void Start() override;
  // Animation hook: sets the button's lock.
  void SetValue(int value);

 protected:
  void honk() override;
  void leave() override;

 private:
  eng::WeakBehaviour<sp_big_trailer_BTN> anotherScript;
  Audio_Controller* SE_script = nullptr;
};
