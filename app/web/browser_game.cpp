// The browser main loop: emscripten_set_main_loop hands each of the page's animation frames to one pass of
// the frame loop the window runs too (frame_loop.h), so the page's own thread never blocks. The canvas fills
// the window (the page's CSS sizes it, SDL follows at the device's pixel ratio).
#include "app/web/browser_game.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_content.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/web/web_system.h"
#include "engine/backend/sdl/frame_loop.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/scene/content.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/desktop_consent.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"

namespace app {

namespace {

// As in the window: a frame waits at most this long for pictures still being rasterised.
constexpr double kPictureWait = 0.004;
// A slow page catches up to a quarter of a second of world time each frame, so that the world keeps real
// time even when a frame takes that long to draw.
constexpr int kMaxCatchUpSteps = 15;
// After a pause this long (the page was frozen, or hidden without the browser saying so) the world goes on
// where it stopped, without catching up.
constexpr double kLongPause = 0.5;
// The page's saves folder: web/pre.js mounts it on IndexedDB and loads it before main runs.
constexpr const char* kSaveDir = "/data";
// Where the page keeps the content and the font (packaged into the .data file).
constexpr const char* kContentDir = "/content";

// clang-format off
EM_JS(void, sync_saves_now, (), {
  if (Module["trainRideSyncSaves"]) Module["trainRideSyncSaves"]();
});

// The page, and its tests, see the game's state in Module.trainRide: "running" from the first frame shown,
// "finished" when a replay has run all its frames.
EM_JS(void, publish_state, (const char* state, const char* scene, double steps, double frames,
                            const char* renderer, double step_ms, double draw_ms, double present_ms), {
  var game = Module["trainRide"] || (Module["trainRide"] = {});
  var now = UTF8ToString(state);
  if (now !== "loading" && game.firstFrameMs === undefined) {
    game.firstFrameMs = performance.now();
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
  }
  game.state = now;
  game.scene = UTF8ToString(scene);
  game.steps = steps;
  game.framesDrawn = frames;
  game.renderer = UTF8ToString(renderer);
  game.stepMs = step_ms;
  game.drawMs = draw_ms;
  game.presentMs = present_ms;
});

// Whether the page's WebGL is drawn by the processor (web/pre.js asks while the game downloads).
EM_JS(int, software_webgl, (), {
  return Module["trainRide"] && Module["trainRide"].softwareWebgl === false ? 0 : 1;
});
// Whether web/pre.js has read the saves folder from IndexedDB.
EM_JS(int, saves_read, (), {
  return Module["trainRide"] && Module["trainRide"].savesRead ? 1 : 0;
});
// Start-up marks for measuring the load (tests/web/measure.mjs): Module.trainRide.marks[NAME] is the page's
// clock (ms since navigation) when the game got there.
EM_JS(void, page_mark, (const char* name), {
  var game = Module["trainRide"] || (Module["trainRide"] = {});
  (game.marks = game.marks || {})[UTF8ToString(name)] = performance.now();
});
// clang-format on

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything the game needs from start to the tab's end; the main loop outlives main().
struct BrowserGame {
  Options options;
  eng::Content content;
  std::string scene;
  eng::Log device_log;
  // Play: the browser's device. A replay: the scripted device of a headless run.
  bool replay = false;
  WebSystem web_system;
  eng::ScriptedSystem scripted_system;
  eng::DesktopAds desktop_ads;
  eng::DesktopConsent desktop_consent;
  eng::FakeAds fake_ads;
  eng::FakeConsent fake_consent;
  std::unique_ptr<eng::PreferenceStore> preferences;
  std::unique_ptr<eng::SaveStore> saves;
  std::unique_ptr<eng::SdlAudio> audio;
  std::unique_ptr<eng::World> world;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::FrameLoop> loop;
  std::string renderer_name;

  ParsedScript script;
  size_t next_event = 0;
  bool finished = false;

  int start();
  int open_canvas();
  int open_stores();
  bool finish_start();
  eng::RenderOptions render;
  bool stores_open = false;  // and the first scene built: the frames can begin
  void frame();
  bool replay_step();
  void save_preferences();
};

void log_to_console(const eng::LogLine& line) {
  std::cout << eng::Log::format(line) << std::endl;
}

int BrowserGame::start() {
  page_mark("main");
  replay = options.mode == Options::Mode::Headless;
  options.content_dir = kContentDir;
  if (replay && !options.script.empty()) {
    script = parse_script(read_file(options.script));
    for (const std::string& e : script.errors) std::cerr << options.script << ": " << e << '\n';
    if (!script.errors.empty()) return 2;
  }
  if (const int code = load_game_content(options, content, scene, std::cerr)) return code;
  page_mark("content read");
  if (const int code = open_canvas()) return code;
  // The saves come from IndexedDB while the content is read; if they are still on their way, the first
  // animation frame after they come opens the stores (frame()). A replay's private stores need not wait.
  if (saves_read() || (replay && options.data_dir.empty())) return open_stores();
  page_mark("waiting for the saves");
  return 0;
}

// What needs no saves: the world, the canvas and the sound.
int BrowserGame::open_canvas() {
  device_log.set_capture(false);
  device_log.set_sink(log_to_console);
  const uint64_t seed =
      replay ? options.seed
             : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  world = std::make_unique<eng::World>(eng::WorldConfig{1.0 / 60.0, seed});
  eng::Log& log = world->log();
  log.set_capture(false);
  log.set_sink(log_to_console);
  for (const eng::Problem& p : content.problems()) log.error(p.text());

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keys stay with the page (reload, zoom) unless the canvas has focus.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "train-ride: no canvas (" << SDL_GetError() << ")\n";
    return 3;
  }
  double css_width = 1280, css_height = 720;
  emscripten_get_element_css_size("#canvas", &css_width, &css_height);
  window =
      SDL_CreateWindow("Train Ride", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       std::max(1, static_cast<int>(css_width)), std::max(1, static_cast<int>(css_height)),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Where WebGL is drawn by a real graphics card it is kept; else SDL's software renderer draws into the
  // canvas's own pixels, not through a WebGL texture.
  const bool software = software_webgl();
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (window && !software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "train-ride: cannot draw on the canvas (" << SDL_GetError() << ")\n";
    return 3;
  }
  SDL_RendererInfo info;
  renderer_name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?";
  render.content_dir = options.content_dir;
  // A replay shows every frame complete and at the half-octave steps, as the headless runner's screenshots
  // are.
  render.picture_wait = replay ? -1 : kPictureWait;
  if (replay) render.exact_after = -1;
  render.stand_ins = render.workers > 0;

  // The page's frames come at the display's rate, and a hidden tab gets none: the first frame steps at once.
  eng::FrameLoopOptions loop_options;
  loop_options.max_catch_up_steps = kMaxCatchUpSteps;
  loop_options.vsync = true;
  loop_options.long_gap = kLongPause;
  loop_options.pointer_input = !replay;
  loop = std::make_unique<eng::FrameLoop>(*world, window, renderer, render, loop_options);
  if (replay) loop->set_stepper([this] { return replay_step(); });
  if (!replay) {
    // The browser lets sound start only after the first tap; until then the mixer plays into a paused
    // context, and emscripten resumes it on that tap.
    audio = std::make_unique<eng::SdlAudio>(device_log, options.content_dir);
    world->services().audio = audio.get();
  }
  page_mark("canvas and sound open");
  return 0;
}

// The stores on the saves, then the first scene and the frame loop.
int BrowserGame::open_stores() {
  eng::Log& log = world->log();
  // A replay comes from the page's address, which anyone can write: without --data-dir it plays against
  // empty stores in a fresh folder in memory, as the headless runner does, never the player's saves.
  std::filesystem::path data_dir = options.data_dir;
  if (data_dir.empty() && replay) {
    char private_dir[] = "/tmp/replay-XXXXXX";
    if (!mkdtemp(private_dir)) {
      std::cerr << "train-ride: cannot make a folder for the replay's stores\n";
      return 1;
    }
    data_dir = private_dir;
  }
  if (data_dir.empty()) data_dir = kSaveDir;
  eng::Services& services = world->services();
  if (replay) {
    if (options.platform) scripted_system.set_platform(*options.platform);
    if (!options.language.empty()) scripted_system.set_language(options.language);
    if (options.offline) scripted_system.set_reachability(eng::Reachability::NotReachable);
    scripted_system.set_today(options.today ? *options.today : eng::today_local());
    // The stores log into the run's log, as in the headless runner.
    preferences = eng::PreferenceStore::open(data_dir, log);
    saves = eng::SaveStore::open(data_dir, log);
    services.system = &scripted_system;
    services.ads = &fake_ads;
    services.consent = &fake_consent;
  } else {
    preferences = eng::PreferenceStore::open(data_dir, device_log);
    saves = eng::SaveStore::open(data_dir, device_log);
    services.system = &web_system;
    services.ads = &desktop_ads;
    services.consent = &desktop_consent;
  }
  services.preferences = preferences.get();
  services.saves = saves.get();
  page_mark("stores open");

  content.attach(*world);
  world->load_scene(scene);
  page_mark("scene built");
  stores_open = true;
  return 0;
}

// The stores and the first scene once the saves have come after start() returned; false when the game
// cannot go on.
bool BrowserGame::finish_start() {
  if (const int code = open_stores()) {
    emscripten_cancel_main_loop();
    emscripten_force_exit(code);
    return false;
  }
  return true;
}

void BrowserGame::save_preferences() {
  if (preferences) preferences->Save();
  sync_saves_now();
}

// One world step per shown frame, the script's events first, exactly as the headless runner steps. False
// once every frame has run.
bool BrowserGame::replay_step() {
  const uint64_t frame = world->clock().frame() + 1;
  if (frame > options.frames) {
    if (!finished) std::cout << "replay finished after " << options.frames << " frames" << std::endl;
    finished = true;
    return false;
  }
  world->input().begin_frame();
  for (; next_event < script.events.size() && script.events[next_event].frame == frame; ++next_event)
    apply_script_event(script.events[next_event], *world, scripted_system);
  world->step();
  return true;
}

void BrowserGame::frame() {
  if (!stores_open && (!saves_read() || !finish_start())) return;
  loop->poll_events();
  loop->pass();
  publish_state(finished ? "finished" : "running", world->scene_name().c_str(),
                static_cast<double>(world->clock().frame()), static_cast<double>(loop->frames_drawn()),
                renderer_name.c_str(), loop->step_seconds() * 1000, loop->draw_seconds() * 1000,
                loop->present_seconds() * 1000);
}

BrowserGame* the_game = nullptr;

EM_BOOL on_page_hidden(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!the_game) return EM_FALSE;
  // A hidden page gets no frames: sound and time are held here, as the window holds them when minimised.
  the_game->loop->set_page_hidden(event->hidden);
  // A phone may close a tab in the background without warning: what the preferences hold goes to storage now.
  if (event->hidden) the_game->save_preferences();
  return EM_FALSE;
}

const char* on_page_unload(int, const void*, void*) {
  if (the_game) the_game->save_preferences();
  return nullptr;  // no "leave this page?" question
}

}  // namespace

int run_browser_game(const Options& options) {
  auto game = std::make_unique<BrowserGame>();
  game->options = options;
  if (const int code = game->start()) return code;
  the_game = game.release();  // lives as long as the page
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_page_hidden);
  emscripten_set_beforeunload_callback(nullptr, on_page_unload);
  // 0 frames a second: the page's animation frames pace the loop. Not simulating an infinite loop lets
  // main return, so the page's start-up finishes.
  emscripten_set_main_loop_arg([](void* g) { static_cast<BrowserGame*>(g)->frame(); }, the_game, 0, EM_FALSE);
  // The first frame at once, not at the next animation frame.
  if (the_game->stores_open) the_game->frame();
  return 0;
}

}  // namespace app

// Called by web/pre.js when the saves have been read: a game waiting for them goes on at once, not at the
// next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void train_ride_saves_read() {
  if (app::the_game && !app::the_game->stores_open && app::the_game->finish_start()) app::the_game->frame();
}

// For the page's tests: where the object of this name, or else one with a behaviour of this class, stands,
// in CSS pixels from the canvas's top-left corner ("X Y"); "" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* train_ride_locate(const char* name_or_class) {
  static std::string answer;
  answer.clear();
  if (!app::the_game || !app::the_game->world || !name_or_class) return answer.c_str();
  app::BrowserGame& game = *app::the_game;
  const eng::Object* object = game.world->find(name_or_class);
  if (!object) {
    const eng::Behaviour* b = game.world->find_behaviour(name_or_class);
    if (b) object = &b->object();
  }
  if (!object) return answer.c_str();
  const eng::Input& input = game.world->input();
  const eng::Vec3 pixel = input.world_to_screen(object->position());
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(game.window, &window_w, &window_h);
  const float to_css_x = window_w / std::max(1.0f, input.screen_width());
  const float to_css_y = window_h / std::max(1.0f, input.screen_height());
  answer =
      std::to_string(pixel.x * to_css_x) + " " + std::to_string((input.screen_height() - pixel.y) * to_css_y);
  return answer.c_str();
}

// For the page's tests: the text of the label on the object of this name ("" when there is none), as a
// player reads it on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* train_ride_text(const char* name) {
  static std::string answer;
  answer.clear();
  if (!app::the_game || !app::the_game->world || !name) return answer.c_str();
  if (const eng::Object* object = app::the_game->world->find(name); object && object->text())
    answer = object->text()->text;
  return answer.c_str();
}
