// The WAV header reader the loader takes a clip's length from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/scene/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const eng::WavInfo info = eng::read_wav_info(in);
  if (!std::isfinite(info.length) || info.length < 0) __builtin_trap();  // a length is a real duration
  return 0;
}
