/*
 * Gives the racing car its step of 0.5 and a horn played on the sound board, silent when Awake
 * found none.
 */
#include "game/machines/speciale_F1_tap.h"

#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

const PassingCarDesign speciale_F1_tap::kDesign{.step = 0.5f};

void speciale_F1_tap::Awake() {
  SE_script = find_sound_board(world());
}

void speciale_F1_tap::honk() {
  if (SE_script) SE_script->pui_se();
}

REGISTER_BEHAVIOUR(speciale_F1_tap) {
  PassingCar::describe(c);
  c.partner(kSoundBoard);
}
