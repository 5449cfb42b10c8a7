/*
 * Passes an object's sounds to its world and remembers only its own clip's voice, so stop() leaves
 * one-shots playing.
 */
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"

namespace eng {

void AudioSource::play_one_shot(const AudioClip* shot, float volume_scale) {
  if (!shot || !object_) return;
  object_->world().play_sound(*shot, volume * volume_scale, false, object_);
}

// Stops the earlier voice first, since voice_ holds just one.
void AudioSource::play() {
  if (!clip || !object_) return;
  stop();
  voice_ = object_->world().play_sound(*clip, volume, loop, object_);
}

void AudioSource::stop() {
  if (voice_ >= 0 && object_) object_->world().stop_sound(voice_);
  voice_ = -1;
}

}  // namespace eng
