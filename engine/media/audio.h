#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Object;

// A sound from the content.
struct AudioClip {
  std::string name;
  std::string file;         // path relative to the content folder
  double length = 0;        // seconds
  void* backend = nullptr;  // the backend's decoded sound, once loaded
};

// Where sounds go: the audio backend mixes them; the headless backend only counts them.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Starts a sound; returns a voice that stop() can end. Sounds overlap and never cut each other off.
  virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  // While the app is in the background its sounds are held: nothing is heard until it comes back.
  virtual void set_paused(bool paused) { (void)paused; }
  // Muted (the player's choice, apart from the pause), sounds are held the same way until unmuted.
  virtual void set_muted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

 protected:
  bool muted_ = false;
};

// An audio source's own clip and how it plays: what a stored object holds, and what the source is built from.
struct AudioSettings {
  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
};

// An object's audio source: plays one-shot clips over each other, or its own clip (looping or not).
class AudioSource : public AudioSettings {
 public:
  void play_one_shot(const AudioClip* shot, float volume_scale = 1);
  void play();
  void stop();
  bool playing() const { return voice_ >= 0; }

 private:
  friend class Object;
  Object* object_ = nullptr;
  int voice_ = -1;
};

// What was played, for tests and the headless log.
struct PlayedSound {
  uint64_t frame;
  std::string clip;
  std::string object;
};

}  // namespace eng
