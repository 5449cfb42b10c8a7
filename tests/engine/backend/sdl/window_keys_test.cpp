/*
 * Sends made-up key presses to the window's key handler and reads back what they changed: the
 * window's full-screen flag, the mute state of the sound and the stored mute preference. The
 * fixture calls handle_window_key directly, with a real SDL window and a Services struct that
 * points at objects the fixture owns. The last test goes the long way instead: a behaviour pushes
 * the key onto SDL's event queue while run_window runs, and the same mute and preference must
 * result.
 */
#include "engine/backend/sdl/window_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/sdl_window_app.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/store/preference_store.h"

namespace eng {
namespace {

// Sound that only remembers whether it is muted (the base class does that part).
class QuietAudio final : public AudioOut {
 public:
  int play(const AudioClip&, float, bool) override { return 0; }
  void stop(int) override {}
};

// A hidden window on SDL's dummy video driver, which needs no display and keeps the full-screen flag.
class WindowKeys : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before SDL_InitSubSystem, which chooses the video driver as it starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("keys", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    preferences_ = PreferenceStore::in_memory();
    services_.preferences = preferences_.get();
    services_.audio = &audio_;
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed, so there may be no window to
    // destroy.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }

  // Skips the event queue and returns the handler's own answer: true when the window took the key,
  // false when it is left to the game.
  bool press(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.state = SDL_PRESSED;
    key.repeat = repeat ? 1 : 0;
    key.keysym.scancode = code;
    key.keysym.sym = SDL_GetKeyFromScancode(code);
    key.keysym.mod = mod;
    return handle_window_key(key, window_, services_);
  }
  // The desktop flag contains the SDL_WINDOW_FULLSCREEN bit, so either kind of full screen counts.
  bool full() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<PreferenceStore> preferences_;
  QuietAudio audio_;
  Services services_;
};

TEST_F(WindowKeys, FullScreenKeys) {
  struct Step {
    SDL_Scancode code;
    Uint16 mod;
    bool repeat;
    bool handled;
    bool full_after;
  };
  // The steps share one window, so each starts from what the one before it left, and their order
  // matters. Alt+Enter turns full screen on, plain Enter is refused and leaves it on, and Alt with
  // the keypad's Enter turns it off.
  const Step steps[] = {
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, true, false},  // in a window Escape does nothing
      {SDL_SCANCODE_F11, KMOD_NONE, false, true, true},
      {SDL_SCANCODE_F11, KMOD_NONE, true, true, true},  // a held key toggles once
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, true, false},
      {SDL_SCANCODE_RETURN, KMOD_LALT, false, true, true},
      {SDL_SCANCODE_RETURN, KMOD_NONE, false, false, true},  // Enter alone is the game's, not the window's
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, true, false},
      {SDL_SCANCODE_F11, KMOD_NONE, false, true, true},
      {SDL_SCANCODE_F11, KMOD_NONE, false, true, false},
      {SDL_SCANCODE_A, KMOD_NONE, false, false, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(press(s.code, s.mod, s.repeat), s.handled) << "step " << i;
    EXPECT_EQ(full(), s.full_after) << "step " << i;
    ++i;
  }
  EXPECT_FALSE(audio_.muted());
}

TEST_F(WindowKeys, MHoldsEverySoundUntilPressedAgainAndIsRemembered) {
  EXPECT_TRUE(press(SDL_SCANCODE_M));
  EXPECT_TRUE(audio_.muted());
  EXPECT_EQ(preferences_->GetInt(kMutedPreference), 1);
  EXPECT_TRUE(press(SDL_SCANCODE_M, KMOD_NONE, true));  // held down: still muted
  EXPECT_TRUE(audio_.muted());
  EXPECT_FALSE(press(SDL_SCANCODE_M, KMOD_LCTRL));  // another shortcut's, not the mute
  EXPECT_TRUE(audio_.muted());
  // Unlike Ctrl, Shift leaves M the mute key, so this press toggles back to unmuted.
  EXPECT_TRUE(press(SDL_SCANCODE_M, KMOD_LSHIFT));
  EXPECT_FALSE(audio_.muted());
  // The default of -1 tells a stored 0 from a preference that was never written.
  EXPECT_EQ(preferences_->GetInt(kMutedPreference, -1), 0);
  EXPECT_FALSE(full());

  // The next launch's sound starts as the store says.
  preferences_->SetInt(kMutedPreference, 1);
  QuietAudio next;
  services_.audio = &next;
  restore_mute(services_);
  EXPECT_TRUE(next.muted());
  // One press unmutes, so the toggle works from the restored state.
  press(SDL_SCANCODE_M);
  EXPECT_FALSE(next.muted());
}

TEST_F(WindowKeys, WithoutAStoreTheMuteStillToggles) {
  services_.preferences = nullptr;
  restore_mute(services_);
  EXPECT_FALSE(audio_.muted());
  press(SDL_SCANCODE_M);
  EXPECT_TRUE(audio_.muted());
  press(SDL_SCANCODE_M);
  EXPECT_FALSE(audio_.muted());
  services_.audio = nullptr;
  EXPECT_TRUE(press(SDL_SCANCODE_M));  // no sound at all: nothing to hold, nothing breaks
}

// Presses M once, on the second frame, as the keyboard would.
class PressM : public Behaviour {
 public:
  void Update() override {
    if (++frames_ != 2) return;
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_M;
    event.key.keysym.sym = SDLK_m;
    // SDL_PushEvent copies the event, so a local one will do. The loop picks it up on a later
    // poll, which the limit of six frames leaves room for.
    SDL_PushEvent(&event);
  }

 private:
  int frames_ = 0;
};

TEST(WindowLoop, HandsKeyPressesToTheWindowKeys) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  World world;
  auto preferences = PreferenceStore::in_memory();
  QuietAudio audio;
  world.services().preferences = preferences.get();
  world.services().audio = &audio;
  world.create_object("keyboard").add<PressM>();
  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.fullscreen = false;
  options.max_frames = 6;
  ASSERT_EQ(run_window(world, options), 0);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(preferences->GetInt(kMutedPreference), 1);
}

}  // namespace
}  // namespace eng
