#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/date.h"
#include "engine/system/system_info.h"

namespace app {

// How the headless run's scripted ads service answers: every ad fills (and a rewarded ad is watched
// through), every load fails with an error, every load comes back empty without an error object, or ads fill
// but a rewarded ad is closed before its reward.
enum class AdsMode { Fill, Fail, NoFill, ClosedEarly };
// How the headless run's scripted consent service answers: consent is not required; it is required and the
// player answers the form; it was obtained before; the update fails; it is required and the form fails to
// load.
enum class ConsentMode { NotRequired, Required, Obtained, UpdateError, FormError };

// The command line of train-ride.
struct Options {
  enum class Mode { Window, Check, Headless, Help, Version };
  Mode mode = Mode::Window;
  std::string content_dir;  // default: default_content_dir() (app/content_dir.h)
  // Headless runs.
  uint64_t frames = 0;
  uint64_t seed = 1;
  std::string scene;     // default: the content's first scene
  std::string data_dir;  // window: eng::user_data_dir(); headless: a fresh temporary folder
  std::string language;  // "Japanese" or "English"; empty: the scripted device's default
  std::optional<eng::Platform> platform;
  bool offline = false;
  // Play against the desktop's ads and consent services, drawn in the game as in the window (the house
  // banner, the break card, the consent form), instead of the bare scripted ones.
  bool desktop_services = false;
  std::optional<eng::Date> today;  // default: today's local date
  std::string script;
  std::string dump_state;
  std::string events;  // JSON lines of sounds, links, ads, consent and scenes
  AdsMode ads = AdsMode::Fill;
  ConsentMode consent = ConsentMode::NotRequired;
  int width = 1280;  // the headless screen in pixels
  int height = 720;
  // PNG screenshots: a file for each frame, taken after that frame has run.
  struct Screenshot {
    uint64_t frame = 0;  // 0: the last frame
    std::string file;
  };
  std::vector<Screenshot> screenshots;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
};

ParsedOptions parse_options(const std::vector<std::string>& args);

// The smallest and largest headless screen side in pixels.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;

// Every option's name, in the order the usage lists them ("-h" is --help too).
std::vector<std::string_view> option_names();

// The usage text printed by --help and after a bad command line.
const char* usage();
// The game's version, as --version prints it after the name.
const char* version();

}  // namespace app
