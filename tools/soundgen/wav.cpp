/*
 * Turns float samples into a WAV file's bytes in memory; samples become 16-bit integers first,
 * because the header written ahead of them needs their total size.
 */
#include "tools/soundgen/wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundgen {

std::vector<int16_t> to_pcm16(const Buffer& b) {
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    const double v = std::clamp(static_cast<double>(b[i]), -1.0, 1.0);
    // Scaling by 32767 keeps both ends symmetric and in range: 1.0 gives 32767, -1.0 gives -32767,
    // and 0.5 (16383.5) rounds away from zero to 16384.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
  }
  return out;
}

namespace {

// WAV is little-endian whatever the host is.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void put_tag(std::vector<uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> encode_wav(const Buffer& b, int sample_rate) {
  const std::vector<int16_t> pcm = to_pcm16(b);
  const auto data_bytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // Counts the bytes after this field: the 44-byte header less the 8 written by here, plus the
  // samples.
  put(out, 36 + data_bytes, 4);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put(out, 16, 4);                                      // chunk size
  put(out, 1, 2);                                       // PCM
  put(out, 1, 2);                                       // mono
  put(out, static_cast<uint32_t>(sample_rate), 4);      // samples per second
  put(out, static_cast<uint32_t>(sample_rate * 2), 4);  // bytes per second
  put(out, 2, 2);                                       // bytes per frame
  put(out, 16, 2);                                      // bits per sample
  put_tag(out, "data");
  put(out, data_bytes, 4);
  // The cast keeps the two's-complement bits, so -2 becomes 0xFFFE and goes out as FE FF.
  for (int16_t s : pcm) put(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace soundgen
