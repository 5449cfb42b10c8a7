/*
 * Turns a tap into a train change: the editor flag picks which of the ride controller's two switch
 * methods runs. Both partners are looked up once, in Start. If the controller is gone the train
 * stays, but the button still knocks and swells.
 */
#include "game/ride/Densha_henkou_BTN.h"

#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"

void Densha_henkou_BTN::Start() {
  anotherScript = find_ride_controller(world());
  SE_script = find_sound_board(world());
}

void Densha_henkou_BTN::onClickAct() {
  if (GameControllerScript* ride = anotherScript.get()) {
    if (shinkansen)
      ride->shinkansen_henkou();
    else
      ride->zairaisen_henkou();
  }
  if (SE_script) SE_script->poka01_se();
  play_popup_swell(object());
}

REGISTER_BEHAVIOUR(Densha_henkou_BTN) {
  c.field("shinkansen", &Densha_henkou_BTN::shinkansen)
      .method("onClickAct", &Densha_henkou_BTN::onClickAct)
      .partner(kRideController)
      .partner(kSoundBoard);
}
