/*
 * Picks one of two button templates by the player's language and creates it under the canvas,
 * once, in Start. With sell_btn_on off, Start returns before anything is logged or created.
 */
#include "game/ride/Btn_controller_Script.h"

#include "engine/core/world.h"
#include "game/common/language.h"
#include "game/launch/LocalizationController.h"

void Btn_controller_Script::Start() {
  const bool japanese = is_japanese(world(), kLocalization);
  if (!sell_btn_on) return;
  log().info("有料ボタン　出す");
  const eng::Prefab* button = japanese ? koukokunashiBtn_j : koukokunashiBtn_e;
  // An empty template slot for the chosen language leaves the canvas without this button.
  if (button) world().instantiate_under(*button, canvas.get(), true);
}

REGISTER_BEHAVIOUR(Btn_controller_Script) {
  c.field("sell_btn_on", &Btn_controller_Script::sell_btn_on)
      .field("koukokunashiBtn_j", &Btn_controller_Script::koukokunashiBtn_j)
      .field("koukokunashiBtn_e", &Btn_controller_Script::koukokunashiBtn_e)
      .field("canvas", &Btn_controller_Script::canvas)
      .require_object("koukokunashiBtn_j")
      .require_object("koukokunashiBtn_e")
      .require_object("canvas")
      .partner(kLocalization);
}
