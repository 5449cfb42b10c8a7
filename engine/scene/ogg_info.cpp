// The length of an Ogg Vorbis sound without decoding it: the sample rate from the first packet (the
// identification header), the sample count from the granule position of the stream's last page.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/media_info.h"

namespace eng {

namespace {

constexpr size_t kOggPageHead = 27;  // "OggS", version, flags, granule (8), serial, sequence, crc, segments
// The last page ends the file; a page is at most 65,307 bytes, so its start lies in this tail.
constexpr std::streamoff kOggTail = 65536 + kOggPageHead;

uint64_t ogg_le(const unsigned char* p, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

}  // namespace

WavInfo read_ogg_info(std::istream& in) {
  WavInfo info;
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (file_size < 0 || !in) {
    info.error = "cannot read the file";
    return info;
  }
  // The first page holds the identification header alone: 30 bytes after its segment table.
  std::array<unsigned char, kOggPageHead + 255 + 30> first{};
  in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (got < kOggPageHead || std::string_view(reinterpret_cast<char*>(first.data()), 4) != "OggS") {
    info.error = "not an Ogg file (no OggS page)";
    return info;
  }
  const size_t packet = kOggPageHead + first[26];
  if (got < packet + 16 || first[packet] != 1 ||
      std::string_view(reinterpret_cast<char*>(first.data()) + packet + 1, 6) != "vorbis") {
    info.error = "not Ogg Vorbis (no identification header)";
    return info;
  }
  info.channels = first[packet + 11];
  info.sample_rate = static_cast<int>(ogg_le(first.data() + packet + 12, 4));
  info.bits = 16;
  if (info.channels <= 0 || info.sample_rate <= 0) {
    info.error = "bad identification header: " + std::to_string(info.channels) + " channels at " +
                 std::to_string(info.sample_rate) + " Hz";
    return info;
  }

  const std::streamoff tail_start = file_size > kOggTail ? file_size - kOggTail : 0;
  std::vector<unsigned char> tail(static_cast<size_t>(file_size - tail_start));
  in.clear();
  in.seekg(tail_start);
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<size_t>(in.gcount()));
  // The last page that starts with "OggS" and carries the end-of-stream flag, or else the last page.
  for (size_t at = tail.size() >= kOggPageHead ? tail.size() - kOggPageHead + 1 : 0; at-- > 0;) {
    if (std::string_view(reinterpret_cast<char*>(tail.data()) + at, 4) != "OggS" || tail[at + 4] != 0)
      continue;
    const auto granule = static_cast<int64_t>(ogg_le(tail.data() + at + 6, 8));
    if (granule < 0) continue;  // a page on which no packet ends
    info.length = static_cast<double>(granule) / info.sample_rate;
    return info;
  }
  info.error = "no last page with a sample count";
  return info;
}

}  // namespace eng
