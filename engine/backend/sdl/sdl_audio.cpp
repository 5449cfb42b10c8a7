#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/backend/sdl/mixer_library.h"
#include "engine/backend/sdl/quiet_alsa.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

bool audio_turned_off() {
  const char* off = std::getenv("TRAIN_RIDE_NO_AUDIO");
  return off && std::strcmp(off, "1") == 0;
}

}  // namespace

SdlAudio::SdlAudio(Log& log, std::filesystem::path content_dir, int channels)
    : log_(log), content_dir_(std::move(content_dir)) {
  if (audio_turned_off()) {
    log_.warning("audio: TRAIN_RIDE_NO_AUDIO=1, running silent");
    return;
  }
  std::string why;
  mix_ = mixer_library(why);
  if (!mix_) {
    log_.warning("audio: no mixer library (" + why + "), running silent");
    return;
  }
  quiet_alsa_messages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no audio device (") + SDL_GetError() + "), running silent");
    return;
  }
  // No changes allowed: the mixer works in this one format and SDL converts for the hardware.
  // Without a device the subsystem stays up until the end: stopping it waits for SDL's device watcher
  // (ALSA's sleeps a tenth of a second at a time), which would hold up the first frame.
  audio_started_ = true;
  if (mix_->open_audio_device(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log_.warning(std::string("audio: no audio device (") + SDL_GetError() + "), running silent");
    return;
  }
  open_ = true;
  channel_voice_.assign(static_cast<size_t>(mix_->allocate_channels(std::max(1, channels))), -1);
}

void SdlAudio::prepare() {
  if (audio_turned_off()) return;
  std::string why;
  mixer_library(why);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    mix_->halt_channel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) mix_->free_chunk(chunk);
    mix_->close_audio();
  }
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file);
  if (it != chunks_.end()) return it->second;
  const std::string path = (content_dir_ / clip.file).string();
  Mix_Chunk* loaded = mix_->load_wav_rw(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!loaded) {
    // Not kept as failed: a passing fault (a busy disk, a device still settling) must not silence the clip
    // for the rest of the run.
    if (failed_.insert(clip.file).second) log_.warning("audio: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  if (failed_.erase(clip.file)) log_.info("audio: loaded " + path + " on a later try");
  chunks_.emplace(clip.file, loaded);
  return loaded;
}

void SdlAudio::set_paused(bool paused) {
  const bool was_held = held();
  paused_ = paused;
  hold_changed(was_held);
}

void SdlAudio::set_muted(bool muted) {
  const bool was_held = held();
  muted_ = muted;
  hold_changed(was_held);
}

void SdlAudio::hold_changed(bool was_held) {
  if (!open_ || held() == was_held) return;
  if (held())
    mix_->pause(-1);
  else
    mix_->resume(-1);
}

int SdlAudio::free_channel() {
  int channel = mix_->group_available(-1);
  if (channel >= 0) return channel;
  // Every channel is busy: add as many again, so no sound is cut off for a new one.
  const int before = static_cast<int>(channel_voice_.size());
  const int now = mix_->allocate_channels(before * 2);
  channel_voice_.resize(static_cast<size_t>(now), -1);
  return now > before ? before : -1;
}

int SdlAudio::play(const AudioClip& clip, float volume, bool loop) {
  const int voice = next_voice_++;
  if (!open_ || (held() && !loop)) return voice;
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return voice;
  const int channel = free_channel();
  if (channel < 0) return voice;
  mix_->volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (mix_->play_channel_timed(channel, sound, loop ? -1 : 0, -1) < 0) return voice;
  if (held()) mix_->pause(channel);
  channel_voice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

void SdlAudio::stop(int voice) {
  if (!open_ || voice < 0) return;
  for (size_t c = 0; c < channel_voice_.size(); ++c)
    if (channel_voice_[c] == voice) {
      channel_voice_[c] = -1;
      mix_->halt_channel(static_cast<int>(c));
      return;
    }
}

bool SdlAudio::playing(int voice) const {
  if (!open_ || voice < 0) return false;
  for (size_t c = 0; c < channel_voice_.size(); ++c)
    if (channel_voice_[c] == voice) return mix_->playing(static_cast<int>(c)) != 0;
  return false;
}

}  // namespace eng
