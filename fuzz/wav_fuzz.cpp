// The WAV and Ogg Vorbis header readers the loader takes a clip's length from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/scene/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (auto read : {eng::read_wav_info, eng::read_ogg_info}) {
    std::istringstream in(bytes);
    const eng::WavInfo info = read(in);
    if (!std::isfinite(info.length) || info.length < 0) __builtin_trap();  // a length is a real duration
  }
  return 0;
}
