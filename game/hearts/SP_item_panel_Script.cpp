/*
 * Checks each frame whether a child still resolves by id in the world, and destroys the panel when
 * none does.
 */
#include "game/hearts/SP_item_panel_Script.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

void SP_item_panel_Script::Update() {
  for (const eng::Object* button : object().children())
    if (world().get(button->id())) return;
  destroy(&object());
}

REGISTER_BEHAVIOUR(SP_item_panel_Script) {}
