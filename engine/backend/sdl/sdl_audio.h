#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/media/audio.h"

struct Mix_Chunk;

namespace eng {

class Log;
struct MixerLibrary;

// Sounds through SDL2_mixer (see MixerLibrary). Every play gets a channel of its own (more are made when all
// are busy), so sounds overlap and never cut each other off. Clips are read from their WAV files on first
// use; a clip that fails to load is tried again at its next play (the failure is logged once per file). The
// device is opened in exactly 16-bit stereo at 44.1 kHz, letting SDL convert to whatever the hardware takes,
// so every clip converts to it: a device the system opened in float would leave clips it cannot convert
// silent. Without the mixer's library or an audio device, or with TRAIN_RIDE_NO_AUDIO=1, it runs silent:
// plays still hand out voices.
//
// Paused (the app in the background) or muted, every channel is held; a looping sound started meanwhile
// starts held, a one-shot is dropped rather than heard late.
class SdlAudio final : public AudioOut {
 public:
  SdlAudio(Log& log, std::filesystem::path content_dir, int channels = 32);
  // Opens the mixer's library ahead (it needs no SDL: any thread, at any time), so that making a mixer later
  // costs only the device.
  static void prepare();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void set_paused(bool paused) override;
  bool paused() const { return paused_; }
  void set_muted(bool muted) override;

  bool silent() const { return !open_; }
  bool playing(int voice) const;
  int channel_count() const { return static_cast<int>(channel_voice_.size()); }

 private:
  Mix_Chunk* chunk(const AudioClip& clip);
  bool held() const { return paused_ || muted_; }
  // Pauses or resumes every channel when held() is no longer `was_held`.
  void hold_changed(bool was_held);
  int free_channel();

  Log& log_;
  std::filesystem::path content_dir_;
  const MixerLibrary* mix_ = nullptr;  // set while open_ or audio_started_
  bool open_ = false;
  bool audio_started_ = false;  // SDL's audio subsystem, started by this mixer
  bool paused_ = false;
  int next_voice_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file, once loaded
  std::unordered_set<std::string> failed_;              // files whose failure has been logged
  std::vector<int> channel_voice_;                      // the voice each channel was last given
};

}  // namespace eng
