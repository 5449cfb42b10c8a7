#pragma once

#include "game/machines/PassingCar.h"

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

// A special car of the racing-car list (limousine, rocket car, golden car), with a horn of its own.
class speciale_tap : public PassingCar {
 public:
  static const PassingCarDesign kDesign;
  speciale_tap() : PassingCar(kDesign) {}

  // Editor field.
  const eng::AudioClip* se = nullptr;

  void Start() override;

 protected:
  void honk() override;

 private:
  eng::AudioSource* audioSource = nullptr;
};
