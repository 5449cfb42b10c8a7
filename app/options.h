#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/date.h"
#include "engine/system/system_info.h"

namespace app {

// The command line of train-ride.
struct Options {
  enum class Mode { Window, Check, Headless, Help };
  Mode mode = Mode::Window;
  std::string content_dir;  // default: the source tree's content/
  // Headless runs.
  uint64_t frames = 0;
  uint64_t seed = 1;
  std::string scene;     // default: the content's first scene
  std::string data_dir;  // default: eng::user_data_dir()
  std::string language;  // "Japanese" or "English"; empty: the scripted device's default
  std::optional<eng::Platform> platform;
  bool offline = false;
  std::optional<eng::Date> today;  // default: today's local date
  std::string script;
  std::string dump_state;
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

// The usage text printed by --help and after a bad command line.
const char* usage();

}  // namespace app
