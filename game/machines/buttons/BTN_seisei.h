#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class GameControllerScript;

// Rides on the lowest button of a bar: as it rises past height -1 the ride controller makes the next bar,
// once. Only a rise from below counts, so a trigger that starts above -1 never fires (the content check
// reports one): otherwise each new bar would at once make another.
class BTN_seisei : public eng::Behaviour {
 public:
  static constexpr float kTriggerHeight = -1;

  void Start() override;
  void Update() override;
  void CallFunction_btn_seisei();

  int Btn_on() const { return btn_on; }

 private:
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  int btn_on = 0;
  bool below = false;  // seen at or below the trigger height
};
