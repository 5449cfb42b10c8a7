#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

SdlAudio::SdlAudio(Log& log, std::filesystem::path content_dir, int channels)
    : log_(log), content_dir_(std::move(content_dir)) {
  const char* off = std::getenv("TRAIN_RIDE_NO_AUDIO");
  if (off && std::strcmp(off, "1") == 0) {
    log_.warning("audio: TRAIN_RIDE_NO_AUDIO=1, running silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no audio device (") + SDL_GetError() + "), running silent");
    return;
  }
  // No changes allowed: the mixer works in this one format and SDL converts for the hardware.
  // Without a device the subsystem stays up until the end: stopping it waits for SDL's device watcher
  // (ALSA's sleeps a tenth of a second at a time), which would hold up the first frame.
  audio_started_ = true;
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log_.warning(std::string("audio: no audio device (") + Mix_GetError() + "), running silent");
    return;
  }
  open_ = true;
  channel_voice_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, channels))), -1);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file);
  if (it != chunks_.end()) return it->second;
  const std::string path = (content_dir_ / clip.file).string();
  Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
  if (!loaded) {
    // Not kept as failed: a passing fault (a busy disk, a device still settling) must not silence the clip
    // for the rest of the run.
    if (failed_.insert(clip.file).second) log_.warning("audio: cannot load " + path + ": " + Mix_GetError());
    return nullptr;
  }
  if (failed_.erase(clip.file)) log_.info("audio: loaded " + path + " on a later try");
  chunks_.emplace(clip.file, loaded);
  return loaded;
}

void SdlAudio::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int SdlAudio::free_channel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  // Every channel is busy: add as many again, so no sound is cut off for a new one.
  const int before = static_cast<int>(channel_voice_.size());
  const int now = Mix_AllocateChannels(before * 2);
  channel_voice_.resize(static_cast<size_t>(now), -1);
  return now > before ? before : -1;
}

int SdlAudio::play(const AudioClip& clip, float volume, bool loop) {
  const int voice = next_voice_++;
  if (!open_ || (paused_ && !loop)) return voice;
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return voice;
  const int channel = free_channel();
  if (channel < 0) return voice;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return voice;
  if (paused_) Mix_Pause(channel);
  channel_voice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

void SdlAudio::stop(int voice) {
  if (!open_ || voice < 0) return;
  for (size_t c = 0; c < channel_voice_.size(); ++c)
    if (channel_voice_[c] == voice) {
      channel_voice_[c] = -1;
      Mix_HaltChannel(static_cast<int>(c));
      return;
    }
}

bool SdlAudio::playing(int voice) const {
  if (!open_ || voice < 0) return false;
  for (size_t c = 0; c < channel_voice_.size(); ++c)
    if (channel_voice_[c] == voice) return Mix_Playing(static_cast<int>(c)) != 0;
  return false;
}

}  // namespace eng
