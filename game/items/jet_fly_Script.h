#pragma once

#include "engine/core/behaviour.h"

// A jet crossing the sky: flies to the left at a steady speed, whatever the train does, and removes itself
// once it is wholly past the left edge of the view (the view's width follows the screen's aspect).
class jet_fly_Script : public eng::Behaviour {
 public:
  static constexpr float kMinSpeed = 0.5f;

  // Editor field: units per second, to the left (at least kMinSpeed).
  float speed = 3.5f;

  void Update() override;

  // True once nothing of the object's picture can be seen on the left.
  bool past_left_edge() const;
};
