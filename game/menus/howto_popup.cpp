#include "game/menus/howto_popup.h"

#include "game/launch/LocalizationController.h"

eng::Object* open_howto_popup(eng::World& world, const eng::Prefab* howto_j, const eng::Prefab* howto_e) {
  const eng::Prefab* popup = is_japanese(world) ? howto_j : howto_e;
  eng::Object* canvas = world.find("Canvas");
  if (popup) world.instantiate_under(*popup, canvas, true);
  return canvas;
}
