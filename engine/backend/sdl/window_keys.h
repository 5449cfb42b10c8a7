#pragma once

struct SDL_KeyboardEvent;
struct SDL_Window;

namespace eng {

struct Services;

// The desktop's own keys in the game's window: F11 and Alt+Enter switch between full screen and a window,
// Escape leaves full screen (and does nothing in a window: it never closes the game under a child's hand),
// and M holds every sound until it is pressed again. The mute is kept in the preference store, so the next
// launch starts as this one ended.
inline constexpr const char* kMutedPreference = "desktop_muted";

// Answers a key press; true when it was one of these keys. Repeats of a held key are ignored.
bool handle_window_key(const SDL_KeyboardEvent& key, SDL_Window* window, Services& services);

// Gives the sound the mute the preference store remembers (at launch, once the stores and the sound are
// there).
void restore_mute(Services& services);

}  // namespace eng
