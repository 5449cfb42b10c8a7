// The command-line parser: the input is the argument list, one argument a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const app::ParsedOptions parsed = app::parse_options(args);
  // A good command line in headless mode always has its screenshots within its frames.
  if (parsed.error.empty() && parsed.options.mode == app::Options::Mode::Headless)
    for (const auto& shot : parsed.options.screenshots)
      if (shot.frame == 0 || shot.frame > parsed.options.frames) __builtin_trap();
  return 0;
}
