#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace eng {

// What the loader reads from a sound file's header: its length, without decoding the samples.
struct WavInfo {
  double length = 0;  // seconds
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::string error;  // empty when the header was read
};
WavInfo read_wav_info(std::istream& in);
// The same for an Ogg Vorbis file (the web page packs its sounds so); bits is 16, as decoded.
WavInfo read_ogg_info(std::istream& in);

// The world size of an SVG picture: its root's width and height at 100 pixels per world unit, 1 x 1 where the
// root gives none.
struct SvgInfo {
  float width = 1;
  float height = 1;
  std::string error;  // empty when the root was read
};
SvgInfo read_svg_info(std::string_view text);

constexpr float kPixelsPerUnit = 100.0f;

}  // namespace eng
