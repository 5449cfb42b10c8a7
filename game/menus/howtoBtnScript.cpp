/*
 * Answers taps on a how-to-play button that stays on the screen. Start fetches the object's own
 * animator and audio source, so the sound does not go through the shared sound board.
 */
#include "game/menus/howtoBtnScript.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/howto_popup.h"

void howtoBtnScript::Start() {
  audioSource = object().audio();
  anim = object().animator();
}

void howtoBtnScript::onClickAct() {
  // Animator and audio source are optional: without them the popup still opens.
  if (anim) anim->SetTrigger("tap");
  if (audioSource) audioSource->play_one_shot(se);
  canvas = open_howto_popup(world(), howto_j, howto_e);
}

REGISTER_BEHAVIOUR(howtoBtnScript) {
  c.field("howto_j", &howtoBtnScript::howto_j)
      .field("howto_e", &howtoBtnScript::howto_e)
      .field("se", &howtoBtnScript::se)
      .method("onClickAct", &howtoBtnScript::onClickAct)
      .partner(kCanvas)
      .partner(kLanguageFlag);
}
