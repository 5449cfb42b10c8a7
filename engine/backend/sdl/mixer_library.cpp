/*
 * Gets the SDL2_mixer functions once per process and hands out one shared table of pointers to
 * them. The table is filled from the linked program, or by looking each name up in a library
 * opened at run time. Both the table and the reason for a failure are kept, so later callers get
 * the first call's answer again.
 */
#include "engine/backend/sdl/mixer_library.h"

#include <mutex>

#ifndef TRAIN_RIDE_MIXER_LINKED
#include <dlfcn.h>
#endif

namespace eng {

namespace {

#ifdef TRAIN_RIDE_MIXER_LINKED

const MixerLibrary* open_mixer(std::string&) {
  static const MixerLibrary linked{Mix_OpenAudioDevice, Mix_CloseAudio, Mix_AllocateChannels,
                                   Mix_LoadWAV_RW,      Mix_FreeChunk,  Mix_PlayChannelTimed,
                                   Mix_HaltChannel,     Mix_Pause,      Mix_Resume,
                                   Mix_Playing,         Mix_Volume,     Mix_GroupAvailable};
  return &linked;
}

#else

template <typename Call>
bool find_call(void* library, const char* name, Call& call, std::string& why) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  if (!call) why = std::string("no ") + name + " in " + TRAIN_RIDE_MIXER_LIBRARY;
  return call != nullptr;
}

const MixerLibrary* open_mixer(std::string& why) {
  // Kept open to the end: the mixer's threads and callbacks live in it.
  void* library = dlopen(TRAIN_RIDE_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  // dlerror may have no text to give, and a null pointer must not be assigned to a string.
  if (!library) {
    const char* error = dlerror();
    why = error ? error : "cannot open " TRAIN_RIDE_MIXER_LIBRARY;
    return nullptr;
  }
  // Static, so the pointer returned stays valid after this call. The || chain stops at the first
  // name not found, so `why` names that one and the partly filled table is not handed out.
  static MixerLibrary opened;
  MixerLibrary& m = opened;
  if (!find_call(library, "Mix_OpenAudioDevice", m.open_audio_device, why) ||
      !find_call(library, "Mix_CloseAudio", m.close_audio, why) ||
      !find_call(library, "Mix_AllocateChannels", m.allocate_channels, why) ||
      !find_call(library, "Mix_LoadWAV_RW", m.load_wav_rw, why) ||
      !find_call(library, "Mix_FreeChunk", m.free_chunk, why) ||
      !find_call(library, "Mix_PlayChannelTimed", m.play_channel_timed, why) ||
      !find_call(library, "Mix_HaltChannel", m.halt_channel, why) ||
      !find_call(library, "Mix_Pause", m.pause, why) || !find_call(library, "Mix_Resume", m.resume, why) ||
      !find_call(library, "Mix_Playing", m.playing, why) ||
      !find_call(library, "Mix_Volume", m.volume, why) ||
      !find_call(library, "Mix_GroupAvailable", m.group_available, why))
    return nullptr;
  return &opened;
}

#endif

}  // namespace

const MixerLibrary* mixer_library(std::string& why) {
  static std::once_flag once;
  static const MixerLibrary* library = nullptr;
  static std::string failure;
  // Threads that arrive during the first call wait here until it ends, so the reads below need no
  // lock.
  std::call_once(once, [] { library = open_mixer(failure); });
  if (!library) why = failure;
  return library;
}

}  // namespace eng
