#pragma once

#include "engine/core/behaviour.h"

// Removes an effect once the state its animation controller plays when it starts has run through. Without an
// animation controller the effect goes after its first frame.
class jimetsuScript : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  float mLength = 0;
  float mCur = 0;
};
