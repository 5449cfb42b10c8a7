/*
 * Turns key presses into full-screen switches and a mute kept in both the sound and the preference
 * store: a press writes both, and restore_mute copies the stored value to the sound.
 */
#include "engine/backend/sdl/window_keys.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/store/preference_store.h"

namespace eng {

namespace {

bool full_screen(SDL_Window* window) {
  // The mask includes the plain full-screen bit, so either kind of full screen counts.
  return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void set_full_screen(SDL_Window* window, bool full) {
  SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool muted_in(const Services& services) {
  return services.preferences && services.preferences->GetInt(kMutedPreference, 0) != 0;
}

}  // namespace

bool handle_window_key(const SDL_KeyboardEvent& key, SDL_Window* window, Services& services) {
  if (key.type != SDL_KEYDOWN) return false;
  const SDL_Scancode code = key.keysym.scancode;
  const bool alt_enter =
      (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  const bool mute = code == SDL_SCANCODE_M && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
  if (code != SDL_SCANCODE_F11 && code != SDL_SCANCODE_ESCAPE && !alt_enter && !mute) return false;
  // Still claimed, but holding M or F11 must not flip the state with each repeat.
  if (key.repeat) return true;
  if (mute) {
    // The sound's own state wins; without sound the stored value is flipped, so 1 becomes 0.
    const bool muted = !(services.audio ? services.audio->muted() : muted_in(services));
    if (services.preferences) {
      services.preferences->SetInt(kMutedPreference, muted ? 1 : 0);
      services.preferences->Save();
    }
    if (services.audio) services.audio->set_muted(muted);
    return true;
  }
  if (!window) return true;
  if (code == SDL_SCANCODE_ESCAPE) {
    if (full_screen(window)) set_full_screen(window, false);
  } else {
    set_full_screen(window, !full_screen(window));
  }
  return true;
}

void restore_mute(Services& services) {
  // Without a store or a saved value this unmutes.
  if (services.audio) services.audio->set_muted(muted_in(services));
}

}  // namespace eng
