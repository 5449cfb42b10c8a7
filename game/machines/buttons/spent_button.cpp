/*
 * Tints the picture or plays the clip on request and keeps no state, so the caller must remember
 * the button is spent.
 */
#include "game/machines/buttons/spent_button.h"

#include "engine/core/object.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"

void show_spent(eng::Object& button) {
  if (eng::Sprite* picture = button.sprite()) picture->color = {0.55f, 0.55f, 0.55f, 0.8f};
}

void play_spent(eng::Object& button, const eng::AudioClip* clip) {
  if (eng::AudioSource* source = button.audio(); source && clip) source->play_one_shot(clip);
}
