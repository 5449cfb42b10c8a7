#pragma once

#include <SDL_mixer.h>

#include <string>

namespace eng {

// The SDL2_mixer calls the sounds use. On the desktop the library is opened when the first mixer is made,
// not when the game starts: it brings some forty codec libraries with it (FluidSynth alone pulls in GLib,
// JACK and D-Bus), several milliseconds of the dynamic loader before the first frame, while the sounds are
// not needed until later and open on a thread of their own. The browser build links it as it is.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) open_audio_device;
  decltype(&Mix_CloseAudio) close_audio;
  decltype(&Mix_AllocateChannels) allocate_channels;
  decltype(&Mix_LoadWAV_RW) load_wav_rw;
  decltype(&Mix_FreeChunk) free_chunk;
  decltype(&Mix_PlayChannelTimed) play_channel_timed;
  decltype(&Mix_HaltChannel) halt_channel;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_GroupAvailable) group_available;
};

// The library's calls, opened on the first call and kept to the end; nullptr when it cannot be opened or
// lacks a call, with the reason in `why`. Safe to call from any thread.
const MixerLibrary* mixer_library(std::string& why);

}  // namespace eng
