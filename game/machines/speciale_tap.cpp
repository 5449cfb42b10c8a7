/*
 * Gives PassingCar a step of 0.3 and sounds the horn clip through the object's own audio source,
 * if any.
 */
#include "game/machines/speciale_tap.h"

#include "engine/media/audio.h"

const PassingCarDesign speciale_tap::kDesign{.step = 0.3f};

void speciale_tap::Start() {
  audioSource = object().audio();
}

void speciale_tap::honk() {
  if (audioSource) audioSource->play_one_shot(se);
}

REGISTER_BEHAVIOUR(speciale_tap) {
  PassingCar::describe(c);
  c.field("se", &speciale_tap::se).require_object("se");
}
