#include "app/window_game.h"

#include "app/game_content.h"
#include "app/service_modes.h"

#include <chrono>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window_app.h"
#include "engine/backend/sdl/window_keys.h"
#include "engine/core/startup_trace.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/desktop_consent.h"
#include "engine/services/desktop_screen.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/desktop_system.h"

namespace app {

int run_window_game(const Options& options) {
  // The content, which needs no SDL, is read on a thread while the window opens, and the mixer's library
  // is opened on another. That thread opens the audio device once the window is open (ALSA reads its whole
  // configuration first, milliseconds the window need not wait for): SDL never starts two subsystems at
  // once, and nothing else calls SDL until the audio thread is joined, before the world is made. The mixer's
  // log holds what it says until then.
  eng::Content content;
  std::string scene;
  std::ostringstream content_error;
  int content_code = 0;
  std::thread reader([&] { content_code = load_game_content(options, content, scene, content_error); });
  struct Joined {
    std::thread& thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } read{reader};

  eng::Log audio_log;
  std::unique_ptr<eng::SdlAudio> audio;
  std::promise<void> window_opened;
  std::thread audio_opener([&, opened = window_opened.get_future()] {
    eng::SdlAudio::prepare();
    opened.wait();
    audio = std::make_unique<eng::SdlAudio>(audio_log, options.content_dir);
  });
  struct Opened {
    std::promise<void>& window_opened;
    std::thread& thread;
    bool told = false;
    void tell() {
      if (told) return;
      told = true;
      window_opened.set_value();
    }
    ~Opened() {
      tell();  // however the window went, the thread is let go on
      if (thread.joinable()) thread.join();
    }
  } opened{window_opened, audio_opener};

  eng::DesktopSystem system;
  eng::WindowOptions window_options;
  window_options.content_dir = options.content_dir;
  if (system.platform() == eng::Platform::Android || system.platform() == eng::Platform::IOS)
    window_options.fullscreen = true;
  eng::GameWindow window(window_options);
  opened.tell();

  reader.join();
  eng::startup_mark("content read");
  audio_opener.join();
  for (const eng::LogLine& line : audio_log.captured()) std::cout << eng::Log::format(line) << '\n';
  audio_log.clear_captured();
  audio_log.set_capture(false);
  audio_log.set_sink([](const eng::LogLine& line) { std::cout << eng::Log::format(line) << '\n'; });
  eng::startup_mark("audio open");
  if (content_code) {
    std::cerr << content_error.str();
    return content_code;
  }
  if (window.failure()) return window.failure();

  // The device and its services outlive the world that uses them.
  // The stores log through a log of their own, which outlives the world, as the mixer's does.
  eng::Log device_log;
  device_log.set_capture(false);
  device_log.set_sink([](const eng::LogLine& line) { std::cout << eng::Log::format(line) << '\n'; });
  eng::DesktopAds ads;
  eng::DesktopConsent consent;
  std::unique_ptr<eng::PreferenceStore> preferences;
  std::unique_ptr<eng::SaveStore> saves;
  int code = 0;
  {
    const auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    eng::World world(eng::WorldConfig{1.0 / 60.0, seed});
    eng::Log& log = world.log();
    log.set_capture(false);
    log.set_sink([](const eng::LogLine& line) { std::cout << eng::Log::format(line) << '\n'; });
    for (const eng::Problem& p : content.problems()) log.error(p.text());

    const std::filesystem::path data_dir = data_dir_of(options);
    preferences = eng::PreferenceStore::open(data_dir, device_log);
    saves = eng::SaveStore::open(data_dir, device_log);
    eng::startup_mark("stores open");

    eng::Services& services = world.services();
    services.system = &system;
    services.preferences = preferences.get();
    services.saves = saves.get();
    // --ads and --consent script the desktop services as they do the headless ones; with --consent required
    // the consent form is drawn and waits for the player's answer.
    script_ads(ads, options.ads);
    script_consent(consent, options.consent);
    services.ads = &ads;
    services.consent = &consent;
    services.audio = audio.get();
    eng::restore_mute(services);  // the M key's mute, as the last launch left it

    content.attach(world);
    // The desktop has no ad network: its banner, breaks and consent form are drawn in the game.
    world.system<eng::DesktopScreen>().attach(&ads, &consent, desktop_looks(content));
    world.load_scene(scene);
    eng::startup_mark("scene built");

    code = eng::run_window(world, window_options, window);
    world.clear_scene();
    // What the preference store holds unsaved goes to disk when the game closes, as on the phones.
    preferences->Save();
  }
  return code;
}

}  // namespace app
