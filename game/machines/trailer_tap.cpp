/*
 * Supplies PassingCar with a step of 0.2, sounds from the shared board, and a link back to the
 * button whose lock it sets.
 */
#include "game/machines/trailer_tap.h"

#include "game/common/partners.h"
#include "game/machines/buttons/sp_big_trailer_BTN.h"

const PassingCarDesign trailer_tap::kDesign{.step = 0.2f};

void trailer_tap::Awake() {
  SE_script = find_sound_board(world());
}

void trailer_tap::Start() {
  if (SE_script) SE_script->bigtrack_noise_se();
  if (eng::Object* button = find_with_tag("SP_04")) anotherScript = button;
}

void trailer_tap::SetValue(int value) {
  // The button is held weakly and fetched at each use, so a trailer that outlives it simply skips
  // the call.
  if (sp_big_trailer_BTN* button = anotherScript.get()) button->SetIkkai(value);
}

void trailer_tap::honk() {
  if (SE_script) SE_script->bigtrack_horn_se();
}

void trailer_tap::leave() {
  if (sp_big_trailer_BTN* button = anotherScript.get()) button->SetIkkai(0);
  destroy(&object());
}

REGISTER_BEHAVIOUR(trailer_tap) {
  PassingCar::describe(c);
  c.method("SetValue", &trailer_tap::SetValue).partner(kSoundBoard);
}
