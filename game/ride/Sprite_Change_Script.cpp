/*
 * Gives the object's sprite the picture of the player's language, once, in Start.
 */
#include "game/ride/Sprite_Change_Script.h"

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "game/common/language.h"
#include "game/launch/LocalizationController.h"

void Sprite_Change_Script::Start() {
  const eng::Image* face = in_language(world(), Sprite_Change_j, Sprite_Change_e);
  // An object without a sprite, or a language without a picture, keeps the image it already has.
  if (eng::Sprite* sprite = object().sprite(); sprite && face) sprite->image = face;
}

REGISTER_BEHAVIOUR(Sprite_Change_Script) {
  c.field("Sprite_Change_j", &Sprite_Change_Script::Sprite_Change_j)
      .field("Sprite_Change_e", &Sprite_Change_Script::Sprite_Change_e)
      .require_object("Sprite_Change_j")
      .require_object("Sprite_Change_e")
      .partner(kLanguageFlag);
}
