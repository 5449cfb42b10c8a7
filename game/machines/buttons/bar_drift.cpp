/*
 * Shared per-frame drift; a button exactly at kBarTop still stays.
 */
#include "game/machines/buttons/bar_drift.h"

void drift_up(eng::Behaviour& button) {
  button.object().translate_local({0, button.delta_time(), 0});
  if (button.object().position().y > kBarTop) button.destroy(&button.object());
}
