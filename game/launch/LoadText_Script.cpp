/*
 * Writes text_j or text_e into the label once, from Start, so a language flag that changed later
 * would not reach the caption.
 */
#include "game/launch/LoadText_Script.h"

#include "engine/media/text_label.h"
#include "game/common/language.h"
#include "game/launch/LocalizationController.h"

void LoadText_Script::Start() {
  if (label) label->text = is_japanese(world()) ? text_j : text_e;
}

REGISTER_BEHAVIOUR(LoadText_Script) {
  c.field("label", &LoadText_Script::label)
      .field("text_j", &LoadText_Script::text_j)
      .field("text_e", &LoadText_Script::text_e)
      .require_object("label")
      .partner(kLanguageFlag);
}
