#pragma once

#include "game/machines/PassingCar.h"

class Audio_Controller;

// A racing car: the fastest of the passing cars. Past the left edge it removes the racing car found by the
// tag "F1" (with two on the road, the first one made).
class speciale_F1_tap : public PassingCar {
 public:
  static const PassingCarDesign kDesign;
  speciale_F1_tap() : PassingCar(kDesign) {}

  void Awake() override;

 protected:
  void honk() override;
  void leave() override;

 private:
  Audio_Controller* SE_script = nullptr;
};
