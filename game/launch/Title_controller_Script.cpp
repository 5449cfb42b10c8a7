#include "game/launch/Title_controller_Script.h"

#include "engine/core/world.h"
#include "game/launch/LocalizationController.h"

void Title_controller_Script::Start() {
  const bool ja = is_japanese(world(), "Localization");
  const eng::Prefab* title = ja ? title_name_j : title_name_e;
  const eng::Prefab* start = ja ? start_btn_j : start_btn_e;
  if (title) world().instantiate_under(*title, canvas, true);
  if (start) world().instantiate_under(*start, canvas, true);
}

REGISTER_BEHAVIOUR(Title_controller_Script) {
  using T = Title_controller_Script;
  c.field("title_name_j", &T::title_name_j)
      .field("title_name_e", &T::title_name_e)
      .field("start_btn_j", &T::start_btn_j)
      .field("start_btn_e", &T::start_btn_e)
      .field("canvas", &T::canvas);
}
