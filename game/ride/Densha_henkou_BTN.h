#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class GameControllerScript;

// The train-choice buttons of the ride scene's top row: a tap brings out a new conventional train, or with
// `shinkansen` set a new bullet train, through the ride controller, and the button answers the finger with a
// knock of the sound board and a quick swell.
class Densha_henkou_BTN : public eng::Behaviour {
 public:
  // Editor field: which kind of train the button brings out.
  bool shinkansen = false;

  void Start() override;
  // The tap handler.
  void onClickAct();

 private:
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  Audio_Controller* SE_script = nullptr;
};
