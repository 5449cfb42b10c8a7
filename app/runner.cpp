#include "app/runner.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/event_lines.h"
#include "app/game_content.h"
#include "app/interrupts.h"
#include "app/script.h"
#include "app/service_modes.h"
#include "app/state_dump.h"
#include "app/temp_data_dir.h"
#include "engine/backend/sdl/png_renderer.h"
#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/startup_trace.h"
#include "engine/core/world.h"
#include "engine/input/parental_gate.h"
#include "engine/input/tap_target.h"
#include "engine/scene/content.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/desktop_consent.h"
#include "engine/services/desktop_screen.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"

namespace app {

namespace {

// Far more than any script of input events; a bound so that a device such as /dev/zero is never read on.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Reads a script file; returns why it cannot be read, empty on success.
std::string read_script(const std::string& path, std::string& out) {
  // The error code overload reports a failure through ec instead of throwing, so a bad path ends
  // in a message.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "it is a folder";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The limit is 16 << 20 bytes, and shifting it back by 20 prints 16. When the size cannot be
  // found, the test is passed over and the read below is bounded by the limit instead.
  if (!ec && size > kMaxScriptBytes) return "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open it";
  // The buffer sets how much is read at most. A file that ends sooner sets the end and fail bits
  // but not bad, so it is no error, and the text is then cut to the bytes that arrived.
  out.resize(ec ? kMaxScriptBytes : static_cast<size_t>(size));
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  if (in.bad()) return "a read failed";
  out.resize(static_cast<size_t>(in.gcount()));
  return "";
}

// What a headless run plays against: the scripted device and the two stores.
struct Device {
  eng::ScriptedSystem system;
  eng::FakeAds ads;
  eng::FakeConsent consent;
  // The window game's services (--desktop-services): ads that take their time, a consent form that waits.
  eng::DesktopAds desktop_ads;
  eng::DesktopConsent desktop_consent;
  std::unique_ptr<eng::PreferenceStore> preferences;
  std::unique_ptr<eng::SaveStore> saves;
};

}  // namespace

void apply_script_event(const ScriptEvent& e, eng::World& world, eng::ScriptedSystem& system) {
  using Kind = ScriptEvent::Kind;
  eng::Input& input = world.input();
  auto tap = [&](eng::Object* o, const char* by) {
    const std::string where = "script line " + std::to_string(e.line) + ": ";
    if (!o)
      world.log().warning(where + "no live, shown object with " + by + " \"" + e.text + "\"");
    else if (!o->tap_target())
      world.log().warning(where + "\"" + o->name() + "\" has no tap target");
    else
      world.queue_tap(*o);
  };
  switch (e.kind) {
    case Kind::TapTag:
      tap(world.find_with_tag(e.text), "tag");
      break;
    case Kind::TapName:
      tap(world.find(e.text), "name");
      break;
    case Kind::TapClass: {
      eng::Behaviour* b = world.find_behaviour(e.text);
      tap(b ? &b->object() : nullptr, "class");
      break;
    }
    case Kind::TapPixel:
      world.queue_tap_at_pixel(e.x, e.y);
      break;
    case Kind::Down:
      input.pointer_down(e.x, e.y, e.finger);
      break;
    case Kind::Move:
      input.pointer_move(e.x, e.y, e.finger);
      break;
    case Kind::Up:
      input.pointer_up(e.x, e.y, e.finger);
      break;
    case Kind::Offline:
      system.set_reachability(e.on ? eng::Reachability::NotReachable : eng::Reachability::ViaLocalArea);
      break;
    case Kind::Focus:
      world.broadcast_focus(e.on);
      break;
    case Kind::Heading:
      input.set_heading(e.x);
      break;
    case Kind::Gate: {
      // As an adult (the right answer) or a child (a wrong one) would tap it, key by key.
      const eng::ParentalGates& gates = world.system<eng::ParentalGates>();
      const std::string where = "script line " + std::to_string(e.line) + ": ";
      const std::vector<eng::Object*> taps = gates.answer_taps(e.on);
      if (!gates.any_open())
        world.log().warning(where + "no parental gate is open");
      else if (taps.empty())
        world.log().warning(where + "the parental gate is waiting after a wrong answer");
      for (eng::Object* key : taps) world.queue_tap(*key);
      break;
    }
  }
}

int check_content(const Options& options, std::ostream& out) {
  eng::Content content;
  // The result of the load is not needed here: all the problems are printed first, and ok() then
  // decides the exit code.
  content.load(options.content_dir);
  for (const eng::Problem& p : content.problems()) out << "error: " << p.text() << '\n';
  if (!content.ok()) return 1;
  out << "content ok: " << content.scene_names().size() << " scenes, " << content.template_count()
      << " templates, " << content.controller_count() << " animation controllers, " << content.clip_count()
      << " clips, " << content.image_count() << " images\n";
  return 0;
}

int run_headless(const Options& options, std::ostream& out, std::ostream& err) {
  // Everything that can be wrong with the input is found before the first frame.
  ParsedScript script;
  if (!options.script.empty()) {
    std::string text;
    if (const std::string why = read_script(options.script, text); !why.empty()) {
      err << "train-ride: cannot read the script " << options.script << ": " << why << '\n';
      return 2;
    }
    script = parse_script(text);
    for (const std::string& e : script.errors) err << options.script << ": " << e << '\n';
    if (!script.errors.empty()) return 2;
  }

  eng::Content content;
  std::string scene;
  if (const int code = load_game_content(options, content, scene, err)) return code;
  eng::startup_mark("content read");

  std::ofstream events;
  if (!options.events.empty()) {
    events.open(options.events, std::ios::binary | std::ios::trunc);
    if (!events) {
      err << "train-ride: cannot write " << options.events << '\n';
      return 1;
    }
  }
  // Without --data-dir the stores start empty in a folder of this run's own, never the player's saves.
  TempDataDir temp_data;
  std::filesystem::path data_dir = options.data_dir;
  if (data_dir.empty()) {
    std::string error;
    if (!temp_data.create(error)) {
      err << "train-ride: " << error << '\n';
      return 1;
    }
    data_dir = temp_data.path();
  }

  eng::World world(eng::WorldConfig{1.0 / 60.0, options.seed});
  eng::Log& log = world.log();
  log.set_capture(false);
  log.set_sink([&out](const eng::LogLine& line) { out << eng::Log::format(line) << '\n'; });
  // Content problems are part of the run's output: the game plays on with whatever loaded.
  for (const eng::Problem& p : content.problems()) log.error(p.text());

  Device device;
  if (options.platform) device.system.set_platform(*options.platform);
  if (!options.language.empty()) device.system.set_language(options.language);
  if (options.offline) device.system.set_reachability(eng::Reachability::NotReachable);
  device.system.set_today(options.today ? *options.today : eng::today_local());
  eng::FakeAds& ads = options.desktop_services ? device.desktop_ads : device.ads;
  eng::FakeConsent& consent = options.desktop_services ? device.desktop_consent : device.consent;
  script_ads(ads, options.ads);
  script_consent(consent, options.consent);
  device.preferences = eng::PreferenceStore::open(data_dir, log);
  device.saves = eng::SaveStore::open(data_dir, log);
  eng::startup_mark("stores open");

  eng::Services& services = world.services();
  services.system = &device.system;
  services.preferences = device.preferences.get();
  services.saves = device.saves.get();
  // Ads fill and consent is not required, each answering a frame later. Audio stays unset: the headless run
  // only counts sounds.
  services.ads = &ads;
  services.consent = &consent;
  // Sounds, links, ads, consent and scene loads, a line each as they happen.
  std::unique_ptr<eng::EventTrace> trace;
  if (events.is_open()) {
    trace = std::make_unique<eng::EventTrace>(
        world.clock(), [&events](const eng::TraceEvent& e) { events << event_line(e) << '\n'; });
    services.trace = trace.get();
    device.system.set_trace(trace.get());
  }

  world.input().set_screen_size(static_cast<float>(options.width), static_cast<float>(options.height));
  content.attach(world);
  if (options.desktop_services)
    world.system<eng::DesktopScreen>().attach(&ads, &consent, desktop_looks(content));
  world.load_scene(scene);
  eng::startup_mark("scene built");

  std::unique_ptr<eng::PngRenderer> camera;
  if (!options.screenshots.empty()) {
    eng::RenderOptions render;
    render.content_dir = options.content_dir;
    camera = std::make_unique<eng::PngRenderer>(options.width, options.height, log, render);
  }

  int result = 0;
  size_t next = 0;
  for (uint64_t frame = 1; frame <= options.frames; ++frame) {
    if (interrupt_signal()) break;  // stopped from outside: leave as a normal exit does
    world.input().begin_frame();
    for (; next < script.events.size() && script.events[next].frame == frame; ++next)
      apply_script_event(script.events[next], world, device.system);
    world.step();
    for (const auto& shot : options.screenshots) {
      if (shot.frame != frame) continue;
      std::string error;
      if (!camera->render(world, shot.file, &error)) {
        err << "train-ride: screenshot " << shot.file << ": " << error << '\n';
        result = 1;
      }
      eng::startup_mark("screenshot written");
    }
  }

  // An interrupted run's end state is no run's result: nothing is written for it.
  if (const int caught = interrupt_signal()) result = 128 + caught;
  if (!options.dump_state.empty() && !interrupt_signal()) {
    std::ofstream dump(options.dump_state, std::ios::binary);
    if (dump) write_state(dump, world, device.preferences.get(), device.saves.get());
    if (!dump || !dump.flush()) {
      err << "train-ride: cannot write " << options.dump_state << '\n';
      result = 1;
    }
  }
  // The scene goes while the device it plays against is still there; its leaving is not part of the trace.
  services.trace = nullptr;
  device.system.set_trace(nullptr);
  world.clear_scene();
  if (events.is_open() && !events.flush()) {
    err << "train-ride: cannot write " << options.events << '\n';
    result = 1;
  }
  out.flush();
  return result;
}

}  // namespace app
