/*
 * Creates the title and the start button under the canvas, each from a Japanese and English pair
 * of prefabs. Both calls have to name the same flag, or the two could appear in different
 * languages.
 */
#include "game/launch/Title_controller_Script.h"

#include "engine/core/world.h"
#include "game/common/language.h"
#include "game/launch/LocalizationController.h"

void Title_controller_Script::Start() {
  // The title scene asks its second flag, "Localization"; title first.
  instantiate_in_language(world(), title_name_j, title_name_e, canvas.get(), kLocalization);
  instantiate_in_language(world(), start_btn_j, start_btn_e, canvas.get(), kLocalization);
}

REGISTER_BEHAVIOUR(Title_controller_Script) {
  using T = Title_controller_Script;
  c.field("title_name_j", &T::title_name_j)
      .field("title_name_e", &T::title_name_e)
      .field("start_btn_j", &T::start_btn_j)
      .field("start_btn_e", &T::start_btn_e)
      .field("canvas", &T::canvas)
      .partner(kLocalization);
}
