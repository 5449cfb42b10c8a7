// The headless runner's script parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ParsedScript script =
      app::parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
  for (size_t i = 1; i < script.events.size(); ++i)
    if (script.events[i - 1].frame > script.events[i].frame) __builtin_trap();  // events come in frame order
  return 0;
}
