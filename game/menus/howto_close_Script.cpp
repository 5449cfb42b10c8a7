#include "game/menus/howto_close_Script.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/ride/Audio_Controller.h"

void howto_close_Script::Awake() {
  SE_script = find_sound_board(world());
  eng::Tweens& tweens = world().system<eng::Tweens>();
  tweens.sequence()
      .append(tweens.scale(object(), {1.1f, 1.1f, 0}, 0.1f).ease(eng::Ease::OutBack))
      .append(tweens.scale(object(), {1, 1, 0}, 0.6f).ease(eng::Ease::OutElastic))
      .link(object());
}

void howto_close_Script::onClickAct() {
  popup_close_se();
  destroy(find_with_tag("howto"));
}

void howto_close_Script::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(howto_close_Script) {
  c.method("onClickAct", &howto_close_Script::onClickAct)
      .method("popup_close_se", &howto_close_Script::popup_close_se);
}
