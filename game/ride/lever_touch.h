#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"

namespace eng {
struct AudioClip;
}

// The lever's answer to a touch while the train runs by itself: a wiggle in its slot and a sound, and
// nothing else. The speed stays the ride's own; in lever mode the touch is the drag TapScript reads, and this
// does nothing. A touch while it wiggles is dropped.
class lever_touch : public eng::Behaviour {
 public:
  static constexpr float kWiggleDegrees = 12;
  static constexpr float kWiggleStep = 0.09f;  // each of the four swings

  // Editor field: the sound of a touch.
  const eng::AudioClip* se = nullptr;

  void Start() override;
  // The tap handler.
  void onClickAct();

 private:
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  int ikkai = 0;  // 1 while it wiggles
};
