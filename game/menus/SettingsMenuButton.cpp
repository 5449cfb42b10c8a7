/*
 * Handles a tap on a settings button: it starts the swell, plays the sound and creates the panel,
 * without waiting for the swell to end.
 */
#include "game/menus/SettingsMenuButton.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

void SettingsMenuButton::Awake() {
  SE_script = find_sound_board(world());
}

void SettingsMenuButton::ShowMenu() {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  eng::Sequence swell = tweens.sequence();
  // With a pop size of 0.6 the button takes 0.1 to reach 0.6, then 0.7 to settle at 0.48.
  swell.append(tweens.scale(object(), {pop_scale_, pop_scale_, 0}, 0.1f).ease(eng::Ease::OutBack));
  swell.append(tweens.scale(object(), {0.48f, 0.48f, 0}, 0.7f).ease(eng::Ease::OutElastic));
  swell.link(object());
  popup_open_se();
  if (panelMenu) world().instantiate_under(*panelMenu, canvas_PopUp.get(), true);
}

void SettingsMenuButton::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}
