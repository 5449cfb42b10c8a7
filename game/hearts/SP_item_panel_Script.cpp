#include "game/hearts/SP_item_panel_Script.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/hearts/special_time_hold.h"

void SP_item_panel_Script::Update() {
  // Every timer of the buttons (their 60 s life, the pause before they go) moves on by the frame that passed
  // behind the ad: the period keeps the seconds the child could not play.
  if (special_time_held(world())) world().scheduler().postpone(object().id(), delta_time());
  for (const eng::Object* button : object().children())
    if (world().get(button->id())) return;
  destroy(&object());
}

REGISTER_BEHAVIOUR(SP_item_panel_Script) {}
