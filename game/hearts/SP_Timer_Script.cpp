/*
 * Runs the special time down frame by frame and shows what is left.
 */
#include "game/hearts/SP_Timer_Script.h"

#include "engine/core/log.h"
#include "engine/media/text_label.h"
#include "game/hearts/special_time_hold.h"

void SP_Timer_Script::Update() {
  if (special_time_held(world())) return;
  if (totalTime >= 0) {
    // The cast cuts toward zero: 0.01 less a 0.016 frame shows 0, and the next update not held
    // removes the object.
    seconds = static_cast<int>(totalTime - delta_time());
    totalTime -= delta_time();
    if (timerText) timerText->text = eng::number_text(seconds);
  } else {
    destroy(&object());
  }
}

REGISTER_BEHAVIOUR(SP_Timer_Script) {
  c.field("timerText", &SP_Timer_Script::timerText)
      .field("totalTime", &SP_Timer_Script::totalTime)
      .require_object("timerText");
}
