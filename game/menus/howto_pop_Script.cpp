/*
 * Shows a how-to-play button that serves for a single tap. Awake finds the sound board and Start
 * plays the swell; the tap then plays the opening sound, removes the button and opens the popup.
 */
#include "game/menus/howto_pop_Script.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/howto_popup.h"
#include "game/ride/Audio_Controller.h"

void howto_pop_Script::Awake() {
  SE_script = find_sound_board(world());
}

void howto_pop_Script::Start() {
  // It ends at full depth, unlike the popups.
  play_popup_swell(object(), 1.0f);
}

void howto_pop_Script::onClickAct() {
  popup_open_se();
  // The two templates are members and are read after this call, so the object has to last until
  // the method returns.
  destroy(&object());
  canvas = open_howto_popup(world(), howto_j, howto_e);
}

void howto_pop_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

REGISTER_BEHAVIOUR(howto_pop_Script) {
  c.field("howto_e", &howto_pop_Script::howto_e)
      .field("howto_j", &howto_pop_Script::howto_j)
      .method("onClickAct", &howto_pop_Script::onClickAct)
      .method("popup_open_se", &howto_pop_Script::popup_open_se)
      .partner(kSoundBoard)
      .partner(kCanvas)
      .partner(kLanguageFlag);
}
