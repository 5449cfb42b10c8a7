/*
 * Finds the canvas, puts the popup for the current language under it and hands the canvas back.
 */
#include "game/menus/howto_popup.h"

#include "game/common/language.h"
#include "game/common/partners.h"

eng::Object* open_howto_popup(eng::World& world, const eng::Prefab* howto_j, const eng::Prefab* howto_e) {
  eng::Object* canvas = find_canvas(world);
  instantiate_in_language(world, howto_j, howto_e, canvas);
  return canvas;
}
