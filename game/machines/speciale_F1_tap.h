#pragma once

#include "game/machines/PassingCar.h"

class Audio_Controller;

// A racing car: the fastest of the passing cars. Past the left edge it removes itself, never another car
// tagged "F1" that is still on the road.
class speciale_F1_tap : public PassingCar {
 public:
  static const PassingCarDesign kDesign;
  speciale_F1_tap() : PassingCar(kDesign) {}

  void Awake() override;

 protected:
  void honk() override;

 private:
  Audio_Controller* SE_script = nullptr;
};
