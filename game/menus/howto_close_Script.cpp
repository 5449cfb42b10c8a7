/*
 * Closes the how-to-play popup with the sound board's closing sound.
 */
#include "game/menus/howto_close_Script.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/ride/Audio_Controller.h"

void howto_close_Script::Awake() {
  SE_script = find_sound_board(world());
  // The swell ends at depth 0, where the one-time how-to-play button ends at 1.
  play_popup_swell(object(), 0.0f);
}

void howto_close_Script::onClickAct() {
  popup_close_se();
  // The popup is found by its tag, because this script sits on the button and not necessarily on
  // the popup's root.
  destroy(find_with_tag("howto"));
}

void howto_close_Script::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(howto_close_Script) {
  c.method("onClickAct", &howto_close_Script::onClickAct)
      .method("popup_close_se", &howto_close_Script::popup_close_se)
      .partner(kSoundBoard);
}
